/*
 * Defines the function that gives this build its edition key.
 */
#include "core/edition.hpp"

std::string_view vn::tekilAnahtar() { return ""; }
