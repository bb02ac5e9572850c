#include "window/QuarvelApp.h"

int main(int argc, char** argv) {
    CQuarvelApp app(argc, argv);
    return app.InitInstance();
}
