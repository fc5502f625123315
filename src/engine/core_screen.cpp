// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Textures, sprites, fonts and printed text.
#include <cstring>

#include "engine/internal/core_state.h"
#include "engine/internal/layout_query.h"
#include "platform/log.h"

namespace core = engine::core;
using engine::FontObject;
using engine::PrintedText;
using engine::SpriteObject;
using engine::TextureObject;

namespace {

// Null for a handle that is not live; the sprite setters below then do nothing.
SpriteObject* Sprite(iHandle h) { return core::Live(core::Get().world.sprites, h); }

/// The screen quad every sprite is drawn with.
int SharedMesh(const std::string& path) {
    core::Core& c = core::Get();
    auto it = c.meshCache.find(path);
    if (it != c.meshCache.end()) return it->second;
    int resource = c.render->LoadMesh(path);
    c.meshCache.emplace(path, resource);
    return resource;
}

}  // namespace

// ---- Textures ---------------------------------------------------------------------------

iHandle iTextureCreate(const char* path) {
    if (!core::CanCreate("texture")) return 0;
    core::Core& c = core::Get();
    TextureObject texture;
    texture.source = core::Resolve(path);
    // The mip level setting is read at load time, so a later iTextureMipLevelsSet does not alter
    // textures that already exist.
    texture.resource = c.render->LoadTexture(texture.source, c.world.textureMipLevels);
    return core::Append(c.world.textures, std::move(texture));
}

// Missing data is logged but still makes a table entry, so the caller gets a texture without a
// picture rather than the 0 that means the engine is closed.
iHandle iTextureCreateFromMemory(const void* data, int32_t size, int32_t imageNumber) {
    if (!core::CanCreate("texture")) return 0;
    core::Core& c = core::Get();
    TextureObject texture;
    texture.source = "memory";
    texture.imageNumber = imageNumber;
    if (!data || size <= 0) {
        platform::LogWarning("texture image %d: no data", imageNumber);
    } else {
        texture.resource = c.render->LoadTextureFromMemory(data, size_t(size), c.world.textureMipLevels);
    }
    return core::Append(c.world.textures, std::move(texture));
}

// Also called by the mesh swap. The resource goes back to the renderer before the entry is reset,
// because the reset loses its number; a texture that never loaded has nothing to give back.
void core::ReleaseTexture(iHandle texture) {
    core::Core& c = core::Get();
    if (TextureObject* t = core::Live(c.world.textures, texture)) {
        if (t->resource >= 0) c.render->ReleaseTexture(t->resource);
        *t = TextureObject{};
    }
}

// ---- Sprites ----------------------------------------------------------------------------

iHandle iSpriteCreate(const char* path, iHandle camera) {
    if (!core::CanCreate("sprite")) return 0;
    SpriteObject sprite;
    sprite.camera = camera;
    // The path names the quad's mesh file, not a picture; the picture comes from iSpriteTextureSet
    // or iSpriteTextureSwap.
    sprite.meshResource = SharedMesh(core::Resolve(path));
    return core::Append(core::Get().world.sprites, sprite);
}

void iSpriteTextureSet(iHandle sprite, iHandle texture) {
    if (SpriteObject* s = Sprite(sprite)) s->texture = texture;
}

void iSpriteTextureSwap(iHandle sprite, iHandle texture) {
    SpriteObject* s = Sprite(sprite);
    if (!s) return;
    const iHandle old = s->texture;
    s->texture = texture;
    // Passing the texture already in use must not release it, or the sprite would lose its
    // picture.
    if (old != texture) core::ReleaseTexture(old);
}

void iSpriteLocationSet(iHandle sprite, const TVec2& location) {
    if (SpriteObject* s = Sprite(sprite)) s->location = location;
}
void iSpriteScaleSet(iHandle sprite, const TVec2& scale) {
    if (SpriteObject* s = Sprite(sprite)) s->scale = scale;
}
void iSpriteAlphaSet(iHandle sprite, float alpha) {
    if (SpriteObject* s = Sprite(sprite)) s->alpha = alpha;
}
void iSpriteShow(iHandle sprite) {
    if (SpriteObject* s = Sprite(sprite)) s->shown = true;
}
void iSpriteHide(iHandle sprite) {
    if (SpriteObject* s = Sprite(sprite)) s->shown = false;
}

// ---- Text -------------------------------------------------------------------------------

iHandle iFontCreate(const char* path, iHandle camera) {
    if (!core::CanCreate("font")) return 0;
    core::Core& c = core::Get();
    FontObject font;
    font.source = core::Resolve(path);
    // Each call makes a new font entry, but entries with the same resolved path share one loaded
    // resource.
    auto it = c.fontCache.find(font.source);
    if (it != c.fontCache.end()) {
        font.resource = it->second;
    } else {
        font.resource = c.render->LoadFont(font.source);
        c.fontCache.emplace(font.source, font.resource);
    }
    return core::Append(c.world.fonts, std::move(font));
}

// Queues a line that stays in the world until iPrintsHide or i3ImpactClose, so text that changes
// every frame must be hidden before it is printed again.
void iPrint(const char* text, const TVec2& position, const TVec2& size, float spacing, iHandle font) {
    core::Core& c = core::Get();
    if (!text || !c.backendsOpen) return;
    auto& texts = c.world.texts;
    if (texts.size() >= core::kMaxTexts) {
        platform::LogWarning("more than %zu texts on screen: the rest are dropped", core::kMaxTexts);
        return;
    }
    PrintedText line;
    // Reuses the buffer of a string hidden earlier. Strings circulate between this pool and the
    // text list, which spares an allocation for most lines.
    if (!c.spareTexts.empty()) {
        line.text = std::move(c.spareTexts.back());
        c.spareTexts.pop_back();
    }
    line.text.assign(text, std::strlen(text));
    line.position = position;
    line.size = size;
    line.spacing = spacing;
    line.font = font;
    // The colour is copied into the line, so iPrintColorSet affects later prints and not those
    // already queued.
    line.color = c.world.printColor;
    texts.push_back(std::move(line));
}

void iPrintColorSet(float r, float g, float b, float a) { core::Get().world.printColor = TColor4{r, g, b, a}; }

void iPrintsHide() {
    core::Core& c = core::Get();
    if (c.spareTexts.capacity() < core::kMaxTexts) c.spareTexts.reserve(core::kMaxTexts);
    // The strings move back to the pool before the list is cleared, as clearing first would
    // destroy their buffers.
    for (PrintedText& t : c.world.texts) c.spareTexts.push_back(std::move(t.text));
    c.world.texts.clear();
}

// ---- Layout queries ---------------------------------------------------------------------

namespace engine {

// Like the queries below, returns false while the backends are closed, when there is no display to
// ask.
bool PictureSize(int* width, int* height) {
    core::Core& c = core::Get();
    return c.backendsOpen && c.render && c.render->PictureSize(width, height);
}

// Gives the box of the visible ink in the same coordinates as the text's position. Fails when the
// font is not live or did not load, or when the renderer cannot measure the text.
bool PrintedTextBox(const PrintedText& text, float box[4]) {
    core::Core& c = core::Get();
    const FontObject* font = core::Live(c.world.fonts, text.font);
    if (!c.backendsOpen || !c.render || !font || font->resource < 0) return false;
    if (!c.render->TextInk(font->resource, text.text.c_str(), text.size.x, text.size.y, text.spacing, box))
        return false;
    // The renderer measures from the text's own origin: ink from (2, 1) to (40, 12) printed at
    // (100, 50) becomes (102, 51) to (140, 62).
    box[0] += text.position.x, box[2] += text.position.x;
    box[1] += text.position.y, box[3] += text.position.y;
    return true;
}

// The box is passed on as the renderer gives it, with no offset, because a texture has no position
// of its own.
bool TextureInkBox(iHandle texture, float box[4]) {
    core::Core& c = core::Get();
    const TextureObject* t = core::Live(c.world.textures, texture);
    return c.backendsOpen && c.render && t && t->resource >= 0 && c.render->TextureInk(t->resource, box);
}

// Takes the same path as TextureInkBox but fills 16 values, so the caller's array must hold all of
// them. A texture that failed to load returns false before the renderer is asked.
bool TextureInkCells(iHandle texture, uint16_t cells[16]) {
    core::Core& c = core::Get();
    const TextureObject* t = core::Live(c.world.textures, texture);
    return c.backendsOpen && c.render && t && t->resource >= 0 && c.render->TextureInkCells(t->resource, cells);
}

}  // namespace engine
