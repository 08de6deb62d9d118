#pragma once
// The driver's `log` command: a tester's way to send a message down the
// logger's channels and to flip a channel's switch (the page's alert box,
// its popup window and the outside consoles are off in play), so that the
// web page's channels can be watched in a real browser. Nothing in play
// calls it.
namespace logcommand {

// Registers the command with the driver (once per process is enough).
void install();

}  // namespace logcommand
