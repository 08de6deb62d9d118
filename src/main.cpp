/*
 * Prints one fixed line and ends with a success status.
 */
#include <cstdio>

int main() {
    std::puts("nimbrax");
    return 0;
}
