#pragma once

// Registers the viewer's compiled-in resources (logo and icons); they live in a static
// library, so they are registered explicitly. Calling it again is harmless.
void InitNimboReplayResources();

// The viewer's logo behind the display.
inline constexpr char kNimboReplayLogo[] = ":/NimboReplay/Resources/logo.png";
