#pragma once
// The modes this executable can hand over to, gathered for start-up.
#include "core/startup.hpp"

namespace vn {

// What exists so far; a mode still missing is left empty (no runtime query counts as
// "runtime missing"). Whoever lands a mode wires it here.
Modlar uygulamaModlari();

}  // namespace vn
