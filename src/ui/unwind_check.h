#pragma once
// For the scopes that put borrowed state back: whether a scope is being left
// because the program is ending. The launcher throws nothing; only its end
// unwinds (the fake back end ends a run that way), and that end has already
// tidied up what the user sees, so a scope then puts nothing back.
#include <exception>

namespace ui {

class UnwindCheck {
 public:
  bool ending() const { return std::uncaught_exceptions() > at_start_; }

 private:
  int at_start_ = std::uncaught_exceptions();
};

}  // namespace ui
