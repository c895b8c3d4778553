// Desktop entry point. Replaced by the real shell as the engine grows.
#include "engine/core/Log.h"

int main() {
    engine::Log::Info("klondike starting");
    return 0;
}
