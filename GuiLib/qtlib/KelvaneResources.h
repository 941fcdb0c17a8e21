#pragma once

// Registers the console's compiled-in pictures (logo and scene pictures) once; the
// static library would otherwise leave them out of the program.
void InitKelvaneResources();
