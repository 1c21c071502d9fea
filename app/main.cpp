#include "engine/Log.h"

int main() {
    engine::Log::Info("jambry");
    return 0;
}
