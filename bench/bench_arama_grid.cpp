// Filled in by the feature that owns it.
#include "BenchMain.h"
int main(int argc, char **argv) { return benchMain(argc, argv); }
