// The difficulty ladder's misuse (a rung off the ladder, a default profile that names no rung):
// a programming fault in the opponent's set-up, so it is thrown rather than logged.
#pragma once

#include <stdexcept>
#include <string>

class IAError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
