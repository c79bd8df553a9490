// The main of every test program built on the paired-room fixture: the PKI, the fake web and the application's
// settings, then every test (pairedroom::RunAll).

#include "PairedRoom.h"

int main(int argc, char **argv) { return pairedroom::RunAll(argc, argv); }
