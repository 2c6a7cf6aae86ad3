#include "shell/startup.h"

int main() { shell::run(); }
