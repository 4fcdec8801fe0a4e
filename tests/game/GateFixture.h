#pragma once

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <engine/text/TextMesh.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "Global/Gates/NormalizedGate.h"
#include "game/DrawFixture.h"

namespace gate_tests {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

// The stroke capture and the matrix recognizer as scene singletons (the recognizer with the five
// plain letters, so Recognise(letter) scores that letter 1), and the gates' display pieces.
class GateTest : public drawing_tests::DrawTest {
protected:
    GateTest() {
        capture = &engine::GameObject::Create("DrawController").AddComponent<DrawController>();
        capture->isDraw = false;
        recognizer = &engine::GameObject::Create("Matrix").AddComponent<DrawRecognizerWithMatrix>();
        recognizer->drawMatrixData = PlainLetters();
    }

    // A perfect drawing of `letter`, classified and announced as the capture would.
    void Recognise(DrawTypes letter) { recognizer->Test(letter); }

    // An object at world z, built inactive so every field is set before its Awake.
    engine::GameObject& InactiveAt(const char* name, float z) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        object.transform().SetPosition({0.0f, 0.0f, z});
        return object;
    }

    engine::TextMesh& Text(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::TextMesh>();
    }
    engine::MeshRenderer& Renderer(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::MeshRenderer>();
    }

    NormalizedGate& Operator(OperatorType type, float minValue, float maxValue, float saved = 1.0f) {
        engine::GameObject& object = engine::GameObject::Create("Operator");
        object.SetActive(false);
        auto& gate = object.AddComponent<NormalizedGate>();
        gate._operatorType = type;
        gate.minValue = minValue;
        gate.maxValue = maxValue;
        gate._operatorValue = saved;
        gate._operatorText = &Text("OperatorText");
        gate.panelImage = &Renderer("Panel");
        gate.sliderImage = &Renderer("Slider");
        gate.blueParticle = &engine::GameObject::Create("Blue");
        gate.redParticle = &engine::GameObject::Create("Red");
        object.SetActive(true);
        return gate;
    }

    // Steps whole frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0)
            Step(1.0 / 60.0);
    }

    engine::Material yellow{engine::Color::Yellow()};
    engine::Material green{engine::Color::Green()};
    engine::Material red{engine::Color::Red()};
    engine::Material plain{engine::Color::White()};
    DrawController* capture = nullptr;
    DrawRecognizerWithMatrix* recognizer = nullptr;
};

}  // namespace gate_tests
