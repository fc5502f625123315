// The five steps every menu has, so that the scene can walk its menus as a list.
#pragma once

class TMenu {
public:
    virtual ~TMenu() = default;
    /// Resets the menu's state, then Build. Once, at the first scene start-up.
    virtual void Init() = 0;
    /// Makes the menu's engine objects; again after every engine reopening, state kept.
    virtual void Build() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// One frame.
    virtual void Update() = 0;
};
