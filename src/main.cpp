#include "terminal/StartUp.h"
#include "window/QuarvelApp.h"

int main(int argc, char** argv) {
    return RunQuarvel(argc, argv, &CQuarvelApp::RunWindow);
}
