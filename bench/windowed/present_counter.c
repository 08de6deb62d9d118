/* Counts a program's presented frames for the side-by-side benchmark:
 * preloaded (LD_PRELOAD) into the measured program, it wraps
 * SDL_RenderPresent and keeps the count in the 8-byte file named by
 * PRESENT_COUNTER, which the benchmark reads while the program runs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* counter;

static void openCounter(void) {
    const char* path = getenv("PRESENT_COUNTER");
    int fd = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
    if (fd < 0) return;
    if (ftruncate(fd, sizeof(uint64_t)) == 0) {
        void* p = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) counter = p;
    }
    close(fd);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        openCounter();
    }
    if (counter) __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
    real(renderer);
}
