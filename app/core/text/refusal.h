// The base of every input refused before or by a case's calculation: its
// what() is the user's message (Portuguese, translated where it is shown).
// Programming errors are std::logic_error instead, and no refusal.
#pragma once

#include <stdexcept>

namespace quorix {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorix
