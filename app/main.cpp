#include <cstdio>

#include "app/app.h"

int main() {
    std::fprintf(stderr, "netreel: the window backend is not built yet\n");
    return 1;
}
