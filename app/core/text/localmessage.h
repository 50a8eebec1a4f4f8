// A failure's message in the current language: the libraries write theirs in
// Portuguese, with a fixed lead that the catalogue translates.
#pragma once

#include <exception>
#include <string>

namespace quorix {

std::string LocalMessage(const std::exception& failure);

}  // namespace quorix
