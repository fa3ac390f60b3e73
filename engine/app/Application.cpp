#include "engine/app/Application.h"

namespace eng {
namespace {
std::unique_ptr<Application>& holder() {
    static std::unique_ptr<Application> app;
    return app;
}
}  // namespace

Application* Application::getInstance() {
    return holder().get();
}

void Application::install(std::unique_ptr<Application> app) {
    // The old delegate goes first, so its destructor never overlaps the new one's life.
    holder().reset();
    holder() = std::move(app);
}

}  // namespace eng
