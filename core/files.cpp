/*
 * Tells folders from files by one path-kind query; no path is both.
 */
#include "core/win/winapi.hpp"
#include "folders.hpp"

namespace vn {

bool dirVar(std::string_view yol) { return win::yolTuru(std::string(yol)) == win::YolTuru::klasor; }

bool fileVar(std::string_view yol) { return win::yolTuru(std::string(yol)) == win::YolTuru::dosya; }

}  // namespace vn
