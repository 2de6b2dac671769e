# Build settings: fixed at build time, never read at run time.
set(VN_HOME_DOMAIN "vernok.com.tr" CACHE STRING
    "Home domain of the suite: products at https://<key>.<domain>/, the management panel at https://<domain>/admin")
set(VN_KIOSK_DEFAULT_PIN "1234" CACHE STRING
    "Default PIN of the kiosk administration (four digits); only its salted digest reaches the page")
if(NOT VN_KIOSK_DEFAULT_PIN MATCHES "^[0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "VN_KIOSK_DEFAULT_PIN must be four digits")
endif()
set(VN_WINDOWS_BUILD_DIR "" CACHE PATH
    "Linux build only: the cross build folder whose Windows-tier tests join this build's ctest run")
option(VN_SANITIZE "Build with address and undefined-behaviour sanitizers (Linux)" OFF)
