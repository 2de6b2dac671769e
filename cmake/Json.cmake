# nlohmann/json is header-only. Link `vn_json` instead of nlohmann_json::nlohmann_json: the
# cross build must see that one folder, never the rest of the host's /usr/include.
find_path(VN_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
if(NOT EXISTS "${CMAKE_BINARY_DIR}/json-include/nlohmann")
  file(CREATE_LINK "${VN_NLOHMANN_DIR}/nlohmann" "${CMAKE_BINARY_DIR}/json-include/nlohmann" SYMBOLIC)
endif()
add_library(vn_json INTERFACE)
target_include_directories(vn_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/json-include")
