#pragma once

// Registers the editor's compiled-in resources (icons and the default buttons block).
// The resources live in a static library, so they are registered explicitly before use;
// calling this more than once is harmless.
void InitNimboConfigResources();
