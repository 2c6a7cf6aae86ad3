// Calls up into the shell through a declaration of its own.
namespace shell {
int top();
}

int low() {
  return shell::top();
}
