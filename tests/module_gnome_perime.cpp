// A GNOME module that is not the game's: the entry points of an older game,
// which took other arguments, and no stamp, or (VERLUME_TAMPON) the stamp
// of another build. The game must never call them: each one aborts.
#include <cstdlib>

extern "C" {
#ifdef VERLUME_TAMPON
const char* verlume_abi_dialogues_gnome() { return VERLUME_TAMPON; }
#endif
void verlume_preparer_dialogues_modaux(int, int) { std::abort(); }
void verlume_annoncer_modal(const char*, int) { std::abort(); }
}
