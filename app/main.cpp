/*
 * Hands the command line to App::Main and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return jambry::App::Main(argc, argv); }
