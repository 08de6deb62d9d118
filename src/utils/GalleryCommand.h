#pragma once
// The driver's `gallery` command: jumps the running program straight to a
// screen that a player would reach only after a long run (a won level, a lost
// game, a prize), so that tools/gallery.sh and the layout tests can picture
// every screen. Nothing in play calls it.
namespace gallery {

// Registers the command with the driver (once per process is enough).
void install();

}  // namespace gallery
