// The executable: the process entry only. Everything else is in the module.
#include "host/module/ModuleEntry.h"

int main(int argc, char** argv) { return TessaryMain(argc, argv); }
