#include "NetLab.h"

int main(int argc, char **argv) { return netlab::RunTestsInNamespace(argc, argv); }
