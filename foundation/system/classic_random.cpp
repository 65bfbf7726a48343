#include "foundation/system/classic_random.h"

ClassicRandom& ThreadClassicRandom() {
    thread_local ClassicRandom generator;
    return generator;
}
