#pragma once

#include <vector>

/** Semitones above the root of each scale, indexed like the key override's
    scale choices ("Major" … "Hexatonic", then "Chromatic"); indices past the
    list are chromatic and negative ones are "Major". */
const std::vector<int>& scaleIntervals (int scaleIndex);
