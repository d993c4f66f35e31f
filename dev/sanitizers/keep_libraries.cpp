// Linked into every sanitized program. The graphics driver is unloaded before the leak check runs, which would turn
// whatever its globals hold into leaks from a module with no name. So nothing is ever unloaded.
extern "C" int dlclose(void*) { return 0; }
