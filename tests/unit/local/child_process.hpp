#pragma once
// Starting a helper program of the tests that lies beside the test program.
#include <cstdint>
#include <string>
#include <vector>

namespace vn::deneme {

std::string yanindakiProgram(const std::string& ad);  // adds ".exe" on Windows
std::intptr_t cocukBaslat(const std::string& program, const std::vector<std::string>& argumanlar);
int cocukBekle(std::intptr_t cocuk);  // the exit code, -1 when it could not be waited for

}  // namespace vn::deneme
