#pragma once
// Printing without the dialog: the engine's print status as the page's answer text.
#include <cstdint>
#include <string>

namespace vn {

// WebView2's COREWEBVIEW2_PRINT_STATUS, by number.
namespace baskiDurumu {
inline constexpr std::int32_t Succeeded = 0, PrinterUnavailable = 1, OtherError = 2;
}  // namespace baskiDurumu

// The page's answer for a completed print: the call's result code and the print status.
std::string yazdirmaSonucu(std::int32_t hresult, std::int32_t durum);

// Millimetres to the inches the engine's print settings take.
inline double incOlarak(double mm) { return mm / 25.4; }

}  // namespace vn
