// jambry-sdk-sample: the SDK's demo scenes, a program of its own.
#include "sample/SampleApp.h"

int main(int argc, char** argv) { return jambry::sample::SampleApp::Main(argc, argv); }
