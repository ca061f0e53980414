// The least that a program on SDL and OpenGL can be: it clears a window, draws one textured quad and swaps, until it is
// told to quit. The game's memory is measured against this one's.
#include <SDL.h>
#include <SDL_opengl.h>

#include <array>
#include <cstdio>

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(640, 480, 32, SDL_OPENGL) == nullptr)
        return 1;

    constexpr int SIZE = 64;
    const std::array<GLuint, SIZE * SIZE> texels{};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SIZE, SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);

    for (SDL_Event event{}; event.type != SDL_QUIT; SDL_PollEvent(&event)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glRectf(-1, -1, 1, 1);
        SDL_GL_SwapBuffers();
        std::puts("frame");
        std::fflush(stdout);
    }
    SDL_Quit();
}
