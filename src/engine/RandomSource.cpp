/*
 * Scales the top 53 bits of an engine output exactly.
 */
#include "engine/RandomSource.h"

namespace quorelle {

double FixedSequenceRandom::next()
{
    return double(engine_() >> 11) * 0x1.0p-53;
}

} // namespace quorelle
