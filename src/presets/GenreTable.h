#pragma once

#include "presets/GenreProfile.h"

#include <vector>

/** The five genres in the order the editor lists them and the factory presets
    are generated: Acid House, Tech House, Afro House, Techno, Deep House. */
std::vector<GenreProfile> buildGenreTable();

/** The table built once per process and shared read-only by every instance. */
const std::vector<GenreProfile>& sharedGenreTable();
