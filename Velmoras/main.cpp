/*
 * Hands the command line to VelmoraApp::main and returns its exit status.
 */
#include "Velmoras/ui/app/VelmoraApp.h"

int main(int argc, char* argv[]) { return velmoras::VelmoraApp::main(argc, argv); }
