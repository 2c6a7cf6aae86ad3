#pragma once
// The launcher as each fuzz input finds it: a fresh fake back end and every
// shared record at its initial values, so that no input depends on the ones
// before it. The loaders' tests start the same way (FakeTest).
namespace fuzz {

void fresh_program();

}  // namespace fuzz
