// Box2D physics of the playing plane (skeleton: bodies and links are accepted and ignored).
#include <memory>

#include "engine/backend.h"

namespace engine {
namespace {

class Box2DPhysics final : public PhysicsBackend {
public:
    void Reset() override {}
    int CreateBody(const std::string&, float) override { return next_++; }
    void DestroyBody(int) override {}
    void SetEnabled(int, bool) override {}
    void SetLocation(int, float, float, bool) override {}
    void GetLocation(int, float* x, float* z) const override { *x = 0; *z = 0; }
    void SetVelocity(int, float, float) override {}
    void GetVelocity(int, float* vx, float* vz) const override { *vx = 0; *vz = 0; }
    void SetTurn(int, float) override {}
    float GetTurn(int) const override { return 0; }
    void ResetMotion(int) override {}
    void SetDamping(int, float, float, float, float) override {}
    int CreateLink(int, int) override { return next_++; }
    void DestroyLink(int) override {}
    void SetLinkEnabled(int, bool) override {}
    void SetLinkRestitution(int, float) override {}
    void SetLinkFeedback(int, bool) override {}
    void SetLinkResponse(int, bool) override {}
    int LinkFeedback(int) const override { return 0; }
    void ClearFeedback() override {}
    void SetAccuracy(float) override {}
    void Step(float) override {}

private:
    int next_ = 0;
};

}  // namespace

std::unique_ptr<PhysicsBackend> CreateBox2DPhysics() { return std::make_unique<Box2DPhysics>(); }

}  // namespace engine
