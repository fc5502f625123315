// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The playing field at its busiest: 20 balls, 150 blocks, 9 enemies, the walls and the bat,
// every ball linked to every block, enemy, wall and the bat, as the game links them. Reports
// the time per physics step and the heap allocations per step: ours and the standard
// library's (a replaced operator new) and the solver's own (its allocation hook).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/internal/backend.h"
#include "platform/log.h"

namespace {
size_t gNewCount = 0;
size_t gSolverAllocCount = 0;
size_t gSolverAllocsAtSetup = 0;
}  // namespace

// g++ cannot tell that these frees pair with the mallocs of the replaced operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++gNewCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

// The solver's heap hook (its block and stack allocators grow through it).
void* b2Alloc_Default(int32_t size) {
    ++gSolverAllocCount;
    return std::malloc(static_cast<size_t>(size));
}

namespace {

constexpr float kStep = 1.0f / 75;

// A closed frame of walls 5 thick around a 160 x 120 field centred on the origin.
std::string WallsPly() {
    struct Box {
        float x0, z0, x1, z1;
    };
    const Box boxes[] = {{-85, -65, 85, -60}, {-85, 60, 85, 65}, {-85, -60, -80, 60}, {80, -60, 85, 60}};
    std::string text =
        "ply\nformat ascii 1.0\nelement vertex 16\nproperty float x\nproperty float y\nproperty float z\n"
        "element face 8\nproperty list uchar int vertex_indices\nend_header\n";
    for (const Box& b : boxes)
        text += std::to_string(b.x0) + " 0 " + std::to_string(b.z0) + "\n" + std::to_string(b.x1) + " 0 " +
                std::to_string(b.z0) + "\n" + std::to_string(b.x1) + " 0 " + std::to_string(b.z1) + "\n" +
                std::to_string(b.x0) + " 0 " + std::to_string(b.z1) + "\n";
    for (int i = 0; i < 4; ++i) {
        int v = 4 * i;
        text += "3 " + std::to_string(v) + " " + std::to_string(v + 1) + " " + std::to_string(v + 2) + "\n";
        text += "3 " + std::to_string(v) + " " + std::to_string(v + 2) + " " + std::to_string(v + 3) + "\n";
    }
    return text;
}

struct Field {
    std::filesystem::path folder;
    std::unique_ptr<engine::PhysicsBackend> physics;
    std::vector<int> balls, blocks, enemies;
    std::vector<int> blockLinks;  // [ball * blocks + block], -1 = none

    Field() {
        platform::SetLogFile("");
        folder = std::filesystem::temp_directory_path() / ("bm_physics_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Write("ball.spg", "spg 1\ncircle 0 0 1.5\n");
        Write("cube.spg", "spg 1\npoly 4 -3 -3 3 -3 3 3 -3 3\n");
        Write("triangle.spg", "spg 1\npoly 3 -3.5 -3 3.5 -3 0 3.5\n");
        Write("circle.spg", "spg 1\ncircle 0 0 3.5\n");
        Write("enemy.spg", "spg 1\npoly 6 -3 -1.5 0 -3 3 -1.5 3 1.5 0 3 -3 1.5\n");
        Write("bat.spg", "spg 1\npoly 4 -10 -1.5 10 -1.5 10 1.5 -10 1.5\n");
        Write("walls.ply", WallsPly());
        physics = engine::CreateBox2DPhysics();
        physics->SetAccuracy(5);

        int walls = Make("walls.ply", 0, 0, 0);
        int bat = Make("bat.spg", 10000, 0, -55);
        uint32_t seed = 12345;
        auto random = [&](float low, float high) {
            seed = seed * 1664525u + 1013904223u;
            return low + (high - low) * static_cast<float>(seed >> 8) / 16777216.0f;
        };
        // Blocks: 15 x 10 on a grid of 8, kinds and dampings as the levels mix them.
        const char* kinds[] = {"cube.spg", "triangle.spg", "circle.spg"};
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 15; ++col) {
                int n = row * 15 + col;
                int block = Make(kinds[n % 3], n % 3 == 0 ? 200 : 100, -56 + 8 * col, -10 + 6.5f * row);
                switch (n % 4) {
                    case 0: physics->SetDamping(block, 0, 0, 0, 0); break;  // never moves
                    case 1: physics->SetDamping(block, 0.5f, 0.999f, 0, 0); break;
                    case 2: physics->SetDamping(block, 0, 0, 0, 0.998f); break;
                    default: physics->SetDamping(block, 10, 0.998f, 0, 0); break;
                }
                physics->CreateLink(block, walls);
                blocks.push_back(block);
            }
        for (int i = 0; i < 9; ++i) {
            int enemy = Make("enemy.spg", 200, -40 + 10 * i, -30, random(-14, 14), random(-14, 14));
            enemies.push_back(enemy);
        }
        for (int i = 0; i < 20; ++i) {
            float angle = random(0, 6.2831853f);
            int ball =
                Make("ball.spg", 10, random(-70, 70), random(-50, -20), 120 * std::cos(angle), 120 * std::sin(angle));
            physics->SetDamping(ball, 0, 1, 60, 0.95f);
            for (int other : {walls, bat}) Link(ball, other, 1);
            for (int enemy : enemies) Link(ball, enemy, 0.5f);
            balls.push_back(ball);
        }
        blockLinks.assign(balls.size() * blocks.size(), -1);
        for (size_t b = 0; b < balls.size(); ++b)
            for (size_t k = 0; k < blocks.size(); ++k) blockLinks[b * blocks.size() + k] = Link(balls[b], blocks[k], 1);
    }
    ~Field() {
        physics.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream((folder / name).string(), std::ios::binary) << text;
    }
    int Make(const std::string& file, float mass, float x, float z, float vx = 0, float vz = 0) {
        int body = physics->CreateBody((folder / file).string(), mass);
        physics->SetEnabled(body, true);
        physics->SetLocation(body, x, z, true);
        physics->SetVelocity(body, vx, vz);
        return body;
    }
    int Link(int a, int b, float restitution) {
        int link = physics->CreateLink(a, b);
        physics->SetLinkRestitution(link, restitution);
        physics->SetLinkFeedback(link, true);
        return link;
    }

    /// What the game does around a step: keep the balls at speed, read every feedback.
    int Frame() {
        physics->ClearFeedback();
        physics->Step(kStep);
        int touches = 0;
        for (int link : blockLinks)
            if (link >= 0) touches += physics->LinkFeedback(link) != 0;
        for (int ball : balls) {
            float vx, vz;
            physics->GetVelocity(ball, &vx, &vz);
            float speed = std::sqrt(vx * vx + vz * vz);
            if (speed > 1e-3f) physics->SetVelocity(ball, vx * 120 / speed, vz * 120 / speed);
        }
        return touches;
    }

    /// The ball-block links as the blocks keep them: only within 8 units on both axes.
    void ChurnLinks() {
        for (size_t b = 0; b < balls.size(); ++b) {
            float bx, bz;
            physics->GetLocation(balls[b], &bx, &bz);
            for (size_t k = 0; k < blocks.size(); ++k) {
                float kx, kz;
                physics->GetLocation(blocks[k], &kx, &kz);
                int& link = blockLinks[b * blocks.size() + k];
                bool near = std::fabs(bx - kx) <= 8 && std::fabs(bz - kz) <= 8;
                if (near && link < 0) {
                    link = Link(balls[b], blocks[k], 1);
                } else if (!near && link >= 0) {
                    physics->DestroyLink(link);
                    link = -1;
                }
            }
        }
    }
};

void Report(benchmark::State& state, size_t news, size_t solverAllocs, long touches) {
    double steps = static_cast<double>(state.iterations());
    state.counters["ball_block_touches_per_step"] = benchmark::Counter(static_cast<double>(touches) / steps);
    // Shows that the solver's allocation hook is seen at all (the world's setup uses it).
    state.counters["solver_allocs_at_setup"] = benchmark::Counter(static_cast<double>(gSolverAllocsAtSetup));
    state.counters["new_per_step"] = benchmark::Counter(static_cast<double>(news) / steps);
    state.counters["solver_allocs_per_step"] = benchmark::Counter(static_cast<double>(solverAllocs) / steps);
}

/// One physics step of the full field, every ball linked to every block.
void BM_StepFullField(benchmark::State& state) {
    size_t setup = gSolverAllocCount;
    Field field;
    gSolverAllocsAtSetup = gSolverAllocCount - setup;
    for (int i = 0; i < 300; ++i) field.Frame();  // settle: contacts made, pools grown
    size_t news = gNewCount, solver = gSolverAllocCount;
    long touches = 0;
    for (auto _ : state) touches += field.Frame();
    Report(state, gNewCount - news, gSolverAllocCount - solver, touches);
}
BENCHMARK(BM_StepFullField)->Unit(benchmark::kMicrosecond);

/// A frame as the blocks keep their links: made and dropped as balls come and go.
void BM_StepWithLinkChurn(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 300; ++i) {
        field.ChurnLinks();
        field.Frame();
    }
    size_t news = gNewCount, solver = gSolverAllocCount;
    long touches = 0;
    for (auto _ : state) {
        field.ChurnLinks();
        touches += field.Frame();
    }
    Report(state, gNewCount - news, gSolverAllocCount - solver, touches);
}
BENCHMARK(BM_StepWithLinkChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
