/* Prints the masks the build made: the picture's modules, the clock's digits, and the scroll's
 * counts and first frame, a line each. */
#include <stdint.h>
#include <stdio.h>

#include "banner.h"
#include "clock.h"
#include "sprites.h"

static void print(const uint8_t *values, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        printf("%s%u", i ? " " : "", (unsigned)values[i]);
    printf("\n");
}

int main(void)
{
    print(&sprites[0][0], sizeof sprites);
    print(clock, sizeof clock);
    printf("%d frames of %d modules, %u ms each: ", banner_FRAMES, banner_MODULES,
           (unsigned)banner_DELAYS_MS[0]);
    print(&banner[0][0][0], sizeof banner[0]);
    return 0;
}
