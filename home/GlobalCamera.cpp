/*
 * Publishes its object's camera through a shared pointer and withdraws it on disable.
 */
#include "home/GlobalCamera.h"

#include "data/TrovekUtility.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/render/Camera.h"

void GlobalCamera::onEnable() {
    engine::Camera* camera = getComponent<engine::Camera>();
    if (!camera) engine::Log::warning("GlobalCamera \"" + sceneObject().name() + "\": no camera on its object");
    // A missing camera is stored too, so the pointer then becomes null instead of keeping an
    // earlier camera.
    TrovekUtility::GlobalCamera = camera;
}

void GlobalCamera::onDisable() {
    engine::Camera* camera = getComponent<engine::Camera>();
    if (camera && TrovekUtility::GlobalCamera.get() == camera) TrovekUtility::GlobalCamera = nullptr;
}

ENGINE_KIND(GlobalCamera);
