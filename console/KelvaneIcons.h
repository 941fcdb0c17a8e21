#pragma once

// Registers the console's compiled-in icons. They live in a static library, so they are
// registered explicitly before the form is built; calling this more than once is harmless.
void InitKelvaneIcons();
