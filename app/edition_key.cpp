// The one thing that differs between variants' code: the edition key, given by the
// variant's target.
#include "core/edition.hpp"

std::string_view vn::tekilAnahtar() { return VN_TEKIL_ANAHTAR; }
