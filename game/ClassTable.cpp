/*
 * Holds the one table that ties each listed C++ class to its short name, its dotted full name, its
 * interfaces and its markers, and feeds that table to the engine and to the service framework. The
 * table is built on the first call of GameClassTable and is read-only from then on.
 * RegisterGameClasses walks it to register the components, names the game's layers, loads the
 * physics settings and queues the framework's start, which gets the same table. FullTypeName
 * searches it the other way, from a C++ type to a full name. Row order carries meaning, both for
 * the services and for short names that occur twice.
 */
#include "ClassTable.h"

#include <filesystem>

#include <engine/core/Console.h>
#include <engine/core/Layers.h>
#include <engine/core/World.h>
#include <engine/data/ComponentRegistry.h>
#include <engine/data/Paths.h>
#include <engine/physics/Physics.h>

// Includes, one block per subsystem (keep each block sorted).
// -- game shell
#include "Global/Sdk/AN_Initialize.h"
#include "Global/Sdk/AnalyticsFile.h"
#include "Global/Sdk/FileAnalyticsSdk.h"
#include "Global/Sdk/FilePublisherAnalytics.h"
#include "Global/Sdk/FileSocialSdk.h"
#include "Global/Sdk/IAnalyticsSdk.h"
#include "Global/Sdk/IPublisherAnalytics.h"
#include "Global/Sdk/ISocialSdk.h"
#include "Global/Sdk/OutsideSdks.h"
#include "Global/Sdk/SN_Initialize.h"
#include "Global/Shell/LumoEventManager.h"
#include "Global/Shell/ObjectManager.h"
#include "KelvoSDK/Scripts/Managers/GameManager.h"
#include "KelvoSDK/Scripts/Managers/InputRaycastUtils.h"
#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"
#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Managers/LumoInputManager.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"
#include "KelvoSDK/Scripts/Managers/PlayerData.h"
#include "KelvoSDK/Scripts/Managers/PlayerPrefsManager.h"
#include "KelvoSDK/Scripts/Managers/Sound.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"
#include "KelvoSDK/Scripts/Panels/AdminPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualGamePlay.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualLevelCompleted.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualLevelFailed.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualMainMenu.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualPausePanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualRetryPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualSettingsPanel.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualTutorialPanel.h"
#include "KelvoSDK/Scripts/Panels/GamePlayPanel.h"
#include "KelvoSDK/Scripts/Panels/ILumoPanel.h"
#include "KelvoSDK/Scripts/Panels/LevelCompletedPanel.h"
#include "KelvoSDK/Scripts/Panels/LevelFailedPanel.h"
#include "KelvoSDK/Scripts/Panels/MainMenuPanel.h"
#include "KelvoSDK/Scripts/Panels/PausePanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceGamePlay.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceLevelCompleted.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceLevelFailed.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceMainMenu.h"
#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RacePauseMenu.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceRetryPanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceSettingsPanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RaceTutorialPanel.h"
#include "KelvoSDK/Scripts/Panels/RetryPanel.h"
#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"
#include "KelvoSDK/Scripts/Panels/Runner/RunnerTutorialPanel.h"
#include "KelvoSDK/Scripts/Panels/SettingsPanel.h"
#include "KelvoSDK/Scripts/States/GamePlayState.h"
#include "KelvoSDK/Scripts/States/LevelFailedState.h"
#include "KelvoSDK/Scripts/States/LevelSuccessState.h"
#include "KelvoSDK/Scripts/States/MainMenuState.h"
#include "KelvoSDK/Scripts/States/PauseState.h"
#include "KelvoSDK/Scripts/States/RetryState.h"
#include "KelvoSDK/Scripts/States/SettingState.h"
#include "KelvoSDK/Scripts/States/State.h"
#include "KelvoSDK/Scripts/States/StateMachine.h"
#include "KelvoSDK/Scripts/Types/Level.h"
#include "KelvoSDK/Scripts/Types/UI_INPUTTYPE.h"
#include "KelvoSDK/Scripts/Types/UI_TYPE.h"

// -- drawing and recognition
#include "GAME/Scripts/Data/TextureGroup.h"
#include "GAME/Scripts/Data/TextureGroupData.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawEvent.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawTypeEvent.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramGroup.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/IntList.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestFailPair.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestHistogramAnalysis.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestResultGroup.h"
#include "GAME/Scripts/Draw/DrawLayer.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawMatrixData.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestFailPair.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestMatrixRecognizer.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestResultGroup.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

// -- crowd runner gameplay
#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GAME/Scripts/Run/GameController.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Crowd/CrowdMemberAnimController.h"
#include "Global/Crowd/CrowdMemberParticle.h"
#include "Global/Crowd/PlayerType.h"
#include "Global/Crowd/PlayerTypeExtensions.h"
#include "Global/Feedback/CrowdAura.h"
#include "Global/Feedback/CrowdCountText.h"
#include "Global/Feedback/PopupCrowdCount.h"
#include "Global/Feedback/RefusedStroke.h"
#include "Global/Feedback/ShowCrowdAuraWithCount.h"
#include "Global/Scene/DepthTexture.h"
#include "Global/Scene/DestroyWithDelay.h"
#include "Global/Scene/LookAtCamera.h"
#include "Global/Scene/MoveZ.h"
#include "Tools/LevelScrollRoot.h"

// -- gates and obstacles
#include "GAME/Scripts/Obstacles/AnimationTriggerObstacle.h"
#include "GAME/Scripts/Obstacles/AttackCrowdMember.h"
#include "Global/Gates/BreakableGate.h"
#include "Global/Gates/DrawGate.h"
#include "Global/Gates/FinishGate.h"
#include "Global/Gates/NormalizedGate.h"
#include "Global/Obstacles/ArrowTriggerObstacle.h"

// -- service framework
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Interface/IAsyncService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Service/AsyncService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandChain.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandGroup.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Interface/ICommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Interface/ICommandService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Service/CommandService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Attribute/BindEventAttribute.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventLayer.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Service/EventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/ILoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LogHistory.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/BootGameAttribute.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/ServiceAttribute.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/InitServiceLocator.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IServiceLayer.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/A_ExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/B_ExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/BindExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/C_ExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/ExampleEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/GameBoot.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/TestMediator.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/GameEvents.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/ISwerveService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/PlayerMediator.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveService.h"

// -- core utilities
#include "KelvoStandardUtils/Scripts/Core/AsyncService.h"
#include "KelvoStandardUtils/Scripts/Core/LevelChanger.h"
#include "KelvoStandardUtils/Scripts/Core/PoolDictionary.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"
#include "KelvoStandardUtils/Scripts/Core/SwerveController.h"
#include "KelvoStandardUtils/Scripts/Core/SwerveEvent.h"
#include "KelvoStandardUtils/Scripts/Core/UnitAnimController.h"
#include "KelvoStandardUtils/Scripts/Core/Utils.h"

// -- our tools
#include "Tools/ButtonSound.h"
#include "Tools/DrawHint.h"
#include "Tools/DrawPlaygroundPanel.h"
#include "Tools/LevelNumberLabel.h"
#include "Tools/LevelResultLabel.h"
#include "Tools/OutcomeSounds.h"
#include "Tools/TaughtLetters.h"
#include "Tools/TeachLettersScreen.h"

namespace {

// Short names for the service framework's and the core utilities' rows.
namespace Fw = KelvoStandardUtils::TovuFramework::Scripts;
using FwIService = Fw::Core::ServiceLocator::Interface::IService;
using FwIServiceLayer = Fw::Core::ServiceLocator::Interface::IServiceLayer;
using FwServiceLocator = Fw::Core::ServiceLocator::ServiceLocator;
using FwInitServiceLocator = Fw::Core::ServiceLocator::InitServiceLocator;
using FwServiceAttribute = Fw::Core::ServiceLocator::Attribute::ServiceAttribute;
using FwBootGameAttribute = Fw::Core::ServiceLocator::Attribute::BootGameAttribute;
using FwGameEvents = Fw::Other::GameEvents;
using FwSwerveEvent = Fw::Other::SwerveEvent;
using FwISwerveService = Fw::Other::ISwerveService;
using FwSwerveService = Fw::Other::SwerveService;
using FwPlayerMediator = Fw::Other::PlayerMediator;
using FwLogHistory = Fw::Core::Log::LogHistory;
using FwILoggerService = Fw::Core::Log::ILoggerService;
using FwLoggerService = Fw::Core::Log::LoggerService;
using FwIEvent = Fw::Core::Event::Interface::IEvent;
using FwIEventLayer = Fw::Core::Event::Interface::IEventLayer;
using FwIEventDispatcherService = Fw::Core::Event::Interface::IEventDispatcherService;
using FwEventDispatcherService = Fw::Core::Event::Service::EventDispatcherService;
using FwBindEventAttribute = Fw::Core::Event::Attribute::BindEventAttribute;
using FwICommand = Fw::Core::Command::Interface::ICommand;
using FwICommandService = Fw::Core::Command::Interface::ICommandService;
using FwCommandEvent = Fw::Core::Command::CommandEvent;
using FwCommandChain = Fw::Core::Command::CommandChain;
using FwCommandGroup = Fw::Core::Command::CommandGroup;
using FwCommandService = Fw::Core::Command::Service::CommandService;
using FwIAsyncService = Fw::Core::Async::Interface::IAsyncService;
using FwAsyncService = Fw::Core::Async::Service::AsyncService;
using FwExampleEvent = Fw::Example::ExampleEvent;
using FwAExampleCommand = Fw::Example::A_ExampleCommand;
using FwBExampleCommand = Fw::Example::B_ExampleCommand;
using FwCExampleCommand = Fw::Example::C_ExampleCommand;
using FwBindExampleCommand = Fw::Example::BindExampleCommand;
using FwTestMediator = Fw::Example::TestMediator;
using FwGameBoot = Fw::Example::GameBoot;
using CoreAsyncService = KelvoStandardUtils::Scripts::Core::AsyncService;
using CoreSwerveEvent = KelvoStandardUtils::Scripts::Core::SwerveEvent;
using CoreSwerveController = KelvoStandardUtils::Scripts::Core::SwerveController;
using CoreLevelChanger = KelvoStandardUtils::Scripts::Core::LevelChanger;
using CorePoolDictionary = KelvoStandardUtils::Scripts::Core::PoolDictionary;
using CorePoolManager = KelvoStandardUtils::Scripts::Core::PoolManager;
using CoreUtils = KelvoStandardUtils::Scripts::Core::Utils;
using CoreUnitAnimController = KelvoStandardUtils::Scripts::Core::UnitAnimController;
// The dot at the end lets a row append the rest of the name directly: kFw + "Core.Log.LogHistory"
// gives "KelvoStandardUtils.TovuFramework.Scripts.Core.Log.LogHistory". This string and kCore are
// built during static initialization, and MakeTable reads both. The first call of GameClassTable
// must therefore come after this file's statics exist, for example from main onwards, and not from
// the initializer of a global in another source file, where the order is unspecified.
const std::string kFw = "KelvoStandardUtils.TovuFramework.Scripts.";
// Some classes here share a short name with a class of the framework, and only the full name tells
// them apart. "AsyncService" under this prefix becomes
// "KelvoStandardUtils.Scripts.Core.AsyncService", while the framework's class of that name ends in
// "Scripts.Core.Async.Service.AsyncService". "SwerveEvent" is doubled in the same way, so a row
// with the wrong prefix would still compile and would give its class a false full name.
const std::string kCore = "KelvoStandardUtils.Scripts.Core.";

// Makes the row of an interface. T appears in none of the parameters, so it cannot be deduced and
// each row has to spell it out. The extends list holds the short names of the interfaces this one
// builds on, as in ISwerveService with {"IService"}; these are plain strings, so the compiler does
// not notice a misspelt one. Unlike Component and Plain, this helper takes no markers. The strings
// come in by value and are moved on, so names joined from kFw or kCore are not copied again on the
// way.
template <class T>
ClassEntry Interface(std::string name, std::string fullName, std::vector<std::string> extends = {}) {
    return InterfaceEntry<T>(std::move(name), std::move(fullName), std::move(extends));
}

// Makes the row of a class that the engine can create as a component. The interfaces are short
// names, and the rows write out inherited ones as well: SwerveService lists ISwerveService and
// also IService, which ISwerveService already extends. Keep to that when a class gains an
// interface, and update this list along with the C++ base classes, since nothing here compares the
// two. The markers come from the Markers() call of an attribute object, such as
// FwServiceAttribute; a row that leaves them out gets a default ClassMarkers.
template <class T>
ClassEntry Component(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                     ClassMarkers markers = {}) {
    return ComponentEntry<T>(std::move(name), std::move(fullName), std::move(interfaces), std::move(markers));
}

// Makes the row of a class that is not an engine component, such as a state, a data record or an
// event. The parameters match those of Component, so a row changes kind by changing the helper's
// name, and that choice must follow whether the class really is a component. Markers do not depend
// on the kind: CommandService is a Plain row and AsyncService of the framework a Component row,
// yet both carry the service marker.
template <class T>
ClassEntry Plain(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                 ClassMarkers markers = {}) {
    return PlainEntry<T>(std::move(name), std::move(fullName), std::move(interfaces), std::move(markers));
}

// A locator made from a data file finds its services in this table.
ClassEntry LocatorOnThisTable(ClassEntry entry) {
    // Replaces the factory that the Component row brought along, because this locator is
    // constructed with the table as its argument. The lambda captures nothing and asks for the
    // table only when it runs. That delay matters: this function is called while MakeTable is
    // still filling the table, and calling GameClassTable at that moment would enter the
    // initialization of its static a second time, which is undefined behaviour. The new object is
    // handed over in a unique_ptr to the base class, so whoever calls the factory owns it.
    entry.createComponent = [] {
        return std::unique_ptr<engine::Component>(new FwServiceLocator(GameClassTable()));
    };
    // Names, type, interfaces and markers stay as the Component row set them; only the way of
    // creating the object differs. The entry was taken by value, so the changed copy is the one
    // that ends up in the table.
    return entry;
}

// Builds the rows. A new class needs its header in the include block of its subsystem and a row in
// the matching section here. The short name is what a component is registered under, so a second
// component row with the same short name competes with the first, and their order then matters.
// TestResultGroup, TestFailPair and SwerveEvent also occur twice, but as Plain rows, which
// RegisterGameClasses is not meant to pass to the component registry. Their full names differ, and
// that keeps them distinguishable.
std::vector<ClassEntry> MakeTable() {
    // Full names follow the namespace and not the folder: CrowdMember lies in GAME/Scripts/Crowd
    // but is "_GAME.Scripts.CrowdMember". The C++ namespace is GAME without the underscore, since
    // names that start with an underscore and a capital are reserved in C++; the strings keep it.
    // A nested class takes its outer class as a prefix, as in "ObjectManager.Pool". The braces
    // evaluate the rows from top to bottom, and the vector copies them out of the initializer
    // list, so ClassEntry has to remain copyable.
    return {
        // -- game shell
        Component<LumoEventManager>("LumoEventManager", "LumoEventManager"),
        Component<Assets::KelvoSDK::Scripts::LumoDebugManager>("LumoDebugManager",
                                                               "Assets.KelvoSDK.Scripts.LumoDebugManager"),
        Plain<Assets::KelvoSDK::Scripts::LumoInputManager>("LumoInputManager",
                                                           "Assets.KelvoSDK.Scripts.LumoInputManager"),
        Component<Assets::KelvoSDK::Scripts::UIInputManager>("UIInputManager",
                                                             "Assets.KelvoSDK.Scripts.UIInputManager"),
        Plain<Assets::KelvoSDK::Scripts::State>("State", "Assets.KelvoSDK.Scripts.State"),
        Plain<Assets::KelvoSDK::Scripts::MainMenuState>("MainMenuState",
                                                        "Assets.KelvoSDK.Scripts.MainMenuState"),
        Plain<Assets::KelvoSDK::Scripts::GamePlayState>("GamePlayState",
                                                        "Assets.KelvoSDK.Scripts.GamePlayState"),
        Plain<Assets::KelvoSDK::Scripts::PauseState>("PauseState", "Assets.KelvoSDK.Scripts.PauseState"),
        Plain<Assets::KelvoSDK::Scripts::RetryState>("RetryState", "Assets.KelvoSDK.Scripts.RetryState"),
        Plain<Assets::KelvoSDK::Scripts::LevelFailedState>("LevelFailedState",
                                                           "Assets.KelvoSDK.Scripts.LevelFailedState"),
        Plain<Assets::KelvoSDK::Scripts::LevelSuccessState>("LevelSuccessState",
                                                            "Assets.KelvoSDK.Scripts.LevelSuccessState"),
        Plain<Assets::KelvoSDK::Scripts::SettingState>("SettingState",
                                                       "Assets.KelvoSDK.Scripts.SettingState"),
        Plain<Assets::KelvoSDK::Scripts::StateMachine>("StateMachine",
                                                       "Assets.KelvoSDK.Scripts.StateMachine"),
        Component<Assets::KelvoSDK::Scripts::GameManager>("GameManager",
                                                          "Assets.KelvoSDK.Scripts.GameManager"),
        Plain<Assets::KelvoSDK::Scripts::Level>("Level", "Assets.KelvoSDK.Scripts.Level"),
        Component<Assets::KelvoSDK::Scripts::LumoLevelManager>("LumoLevelManager",
                                                               "Assets.KelvoSDK.Scripts.LumoLevelManager"),
        Component<AN_Initialize>("AN_Initialize", "AN_Initialize"),
        Component<SN_Initialize>("SN_Initialize", "SN_Initialize"),
        Plain<Assets::KelvoSDK::Scripts::PlayerData>("PlayerData", "Assets.KelvoSDK.Scripts.PlayerData"),
        Component<Assets::KelvoSDK::Scripts::PlayerPrefsManager>(
            "PlayerPrefsManager", "Assets.KelvoSDK.Scripts.PlayerPrefsManager"),
        Plain<Assets::KelvoSDK::Scripts::Sound>("Sound", "Assets.KelvoSDK.Scripts.Sound"),
        Component<Assets::KelvoSDK::Scripts::LumoAudioManager>("LumoAudioManager",
                                                               "Assets.KelvoSDK.Scripts.LumoAudioManager"),
        Interface<Assets::KelvoSDK::Scripts::ILumoPanel>("ILumoPanel", "Assets.KelvoSDK.Scripts.ILumoPanel"),
        Component<Assets::KelvoSDK::Scripts::LumoUIManager>("LumoUIManager",
                                                            "Assets.KelvoSDK.Scripts.LumoUIManager"),
        Plain<Assets::KelvoSDK::Scripts::RunnerPanel>("RunnerPanel", "Assets.KelvoSDK.Scripts.RunnerPanel",
                                                      {"ILumoPanel"}),
        Plain<Assets::KelvoSDK::Scripts::RacePanel>("RacePanel", "Assets.KelvoSDK.Scripts.RacePanel",
                                                    {"ILumoPanel"}),
        Plain<Assets::KelvoSDK::Scripts::CasualPanel>("CasualPanel", "Assets.KelvoSDK.Scripts.CasualPanel",
                                                      {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::MainMenuPanel>(
            "MainMenuPanel", "Assets.KelvoSDK.Scripts.MainMenuPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceMainMenu>(
            "RaceMainMenu", "Assets.KelvoSDK.Scripts.RaceMainMenu", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualMainMenu>(
            "CasualMainMenu", "Assets.KelvoSDK.Scripts.CasualMainMenu", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::GamePlayPanel>(
            "GamePlayPanel", "Assets.KelvoSDK.Scripts.GamePlayPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceGamePlay>(
            "RaceGamePlay", "Assets.KelvoSDK.Scripts.RaceGamePlay", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualGamePlay>(
            "CasualGamePlay", "Assets.KelvoSDK.Scripts.CasualGamePlay", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::PausePanel>("PausePanel", "Assets.KelvoSDK.Scripts.PausePanel",
                                                         {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RacePauseMenu>(
            "RacePauseMenu", "Assets.KelvoSDK.Scripts.RacePauseMenu", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualPausePanel>(
            "CasualPausePanel", "Assets.KelvoSDK.Scripts.CasualPausePanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RetryPanel>("RetryPanel", "Assets.KelvoSDK.Scripts.RetryPanel",
                                                         {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceRetryPanel>(
            "RaceRetryPanel", "Assets.KelvoSDK.Scripts.RaceRetryPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualRetryPanel>(
            "CasualRetryPanel", "Assets.KelvoSDK.Scripts.CasualRetryPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::LevelFailedPanel>(
            "LevelFailedPanel", "Assets.KelvoSDK.Scripts.LevelFailedPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceLevelFailed>(
            "RaceLevelFailed", "Assets.KelvoSDK.Scripts.RaceLevelFailed", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualLevelFailed>(
            "CasualLevelFailed", "Assets.KelvoSDK.Scripts.CasualLevelFailed", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::LevelCompletedPanel>(
            "LevelCompletedPanel", "Assets.KelvoSDK.Scripts.LevelCompletedPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceLevelCompleted>(
            "RaceLevelCompleted", "Assets.KelvoSDK.Scripts.RaceLevelCompleted", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualLevelCompleted>(
            "CasualLevelCompleted", "Assets.KelvoSDK.Scripts.CasualLevelCompleted", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::AdminPanel>("AdminPanel", "Assets.KelvoSDK.Scripts.AdminPanel",
                                                         {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::SettingsPanel>(
            "SettingsPanel", "Assets.KelvoSDK.Scripts.SettingsPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceSettingsPanel>(
            "RaceSettingsPanel", "Assets.KelvoSDK.Scripts.RaceSettingsPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualSettingsPanel>(
            "CasualSettingsPanel", "Assets.KelvoSDK.Scripts.CasualSettingsPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RunnerTutorialPanel>(
            "RunnerTutorialPanel", "Assets.KelvoSDK.Scripts.RunnerTutorialPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::RaceTutorialPanel>(
            "RaceTutorialPanel", "Assets.KelvoSDK.Scripts.RaceTutorialPanel", {"ILumoPanel"}),
        Component<Assets::KelvoSDK::Scripts::CasualTutorialPanel>(
            "CasualTutorialPanel", "Assets.KelvoSDK.Scripts.CasualTutorialPanel", {"ILumoPanel"}),
        Plain<Assets::KelvoSDK::Scripts::InputRaycastUtils>("InputRaycastUtils",
                                                            "Assets.KelvoSDK.Scripts.InputRaycastUtils"),
        Component<ObjectManager>("ObjectManager", "ObjectManager"),
        Plain<ObjectManager::Pool>("Pool", "ObjectManager.Pool"),
        InterfaceEntry<IPublisherAnalytics>("IPublisherAnalytics", "IPublisherAnalytics"),
        InterfaceEntry<IAnalyticsSdk>("IAnalyticsSdk", "IAnalyticsSdk"),
        InterfaceEntry<ISocialSdk>("ISocialSdk", "ISocialSdk"),
        Plain<AnalyticsFile>("AnalyticsFile", "AnalyticsFile"),
        Plain<FilePublisherAnalytics>("FilePublisherAnalytics", "FilePublisherAnalytics",
                                      {"IPublisherAnalytics"}),
        Plain<FileAnalyticsSdk>("FileAnalyticsSdk", "FileAnalyticsSdk", {"IAnalyticsSdk"}),
        Plain<FileSocialSdk>("FileSocialSdk", "FileSocialSdk", {"ISocialSdk"}),
        Plain<OutsideSdks>("OutsideSdks", "OutsideSdks"),

        // -- drawing and recognition
        Plain<GAME::Scripts::Data::TextureGroup>("TextureGroup", "_GAME.Scripts.Data.TextureGroup"),
        Component<GAME::Scripts::Data::TextureGroupData>("TextureGroupData",
                                                         "_GAME.Scripts.Data.TextureGroupData"),
        Plain<GAME::Scripts::Draw::DrawHistogramAnalysis::DrawTypeEvent>(
            "DrawTypeEvent", "_GAME.Scripts.Draw.DrawHistogramAnalysis.DrawTypeEvent"),
        Plain<GAME::Scripts::Draw::DrawHistogramAnalysis::DrawEvent>(
            "DrawEvent", "_GAME.Scripts.Draw.DrawHistogramAnalysis.DrawEvent"),
        Component<GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController>(
            "DrawController", "_GAME.Scripts.Draw.DrawHistogramAnalysis.DrawController"),
        Plain<GAME::Scripts::Draw::Drawing::DrawUtils>("DrawUtils", "_GAME.Scripts.Draw.Drawing.DrawUtils"),
        Component<GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController>(
            "HistogramAnalysisController",
            "_GAME.Scripts.Draw.DrawHistogramAnalysis.HistogramAnalysisController"),
        Plain<GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramGroup>(
            "HistogramGroup", "_GAME.Scripts.Draw.DrawHistogramAnalysis.HistogramGroup"),
        Plain<GAME::Scripts::Draw::DrawHistogramAnalysis::IntList>(
            "IntList", "_GAME.Scripts.Draw.DrawHistogramAnalysis.IntList"),
        Component<GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData>(
            "DrawMatrixData", "_GAME.Scripts.Draw.DrawMatrixRecognizer.DrawMatrixData"),
        Component<GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix>(
            "DrawRecognizerWithMatrix", "_GAME.Scripts.Draw.DrawMatrixRecognizer.DrawRecognizerWithMatrix"),
        Component<GAME::Scripts::Draw::DrawHistogramAnalysis::TestHistogramAnalysis>(
            "TestHistogramAnalysis", "_GAME.Scripts.Draw.DrawHistogramAnalysis.TestHistogramAnalysis"),
        Plain<GAME::Scripts::Draw::DrawHistogramAnalysis::TestResultGroup>(
            "TestResultGroup", "_GAME.Scripts.Draw.DrawHistogramAnalysis.TestResultGroup"),
        Plain<GAME::Scripts::Draw::DrawHistogramAnalysis::TestFailPair>(
            "TestFailPair", "_GAME.Scripts.Draw.DrawHistogramAnalysis.TestFailPair"),
        Component<GAME::Scripts::Draw::DrawMatrixRecognizer::TestMatrixRecognizer>(
            "TestMatrixRecognizer", "_GAME.Scripts.Draw.DrawMatrixRecognizer.TestMatrixRecognizer"),
        Plain<GAME::Scripts::Draw::DrawMatrixRecognizer::TestResultGroup>(
            "TestResultGroup", "_GAME.Scripts.Draw.DrawMatrixRecognizer.TestResultGroup"),
        Plain<GAME::Scripts::Draw::DrawMatrixRecognizer::TestFailPair>(
            "TestFailPair", "_GAME.Scripts.Draw.DrawMatrixRecognizer.TestFailPair"),
        Component<GAME::Scripts::Draw::DrawHistogramAnalysis::ClassificationText>(
            "ClassificationText", "_GAME.Scripts.Draw.DrawHistogramAnalysis.ClassificationText"),

        // -- crowd runner gameplay
        Plain<PlayerTypeExtensions>("PlayerTypeExtensions", "PlayerTypeExtensions"),
        Component<CrowdManager>("CrowdManager", "CrowdManager"),
        Component<CrowdMemberParticle>("CrowdMemberParticle", "CrowdMemberParticle"),
        Component<GAME::Scripts::CrowdMember>("CrowdMember", "_GAME.Scripts.CrowdMember"),
        Component<GAME::Scripts::GameController>("GameController", "_GAME.Scripts.GameController"),
        Component<CrowdAura>("CrowdAura", "CrowdAura"),
        Component<ShowCrowdAuraWithCount>("ShowCrowdAuraWithCount", "ShowCrowdAuraWithCount"),
        Component<CrowdCountText>("CrowdCountText", "CrowdCountText"),
        Component<PopupCrowdCount>("PopupCrowdCount", "PopupCrowdCount"),
        Component<RefusedStroke>("RefusedStroke", "RefusedStroke"),
        Component<DestroyWithDelay>("DestroyWithDelay", "DestroyWithDelay"),
        Component<LookAtCamera>("LookAtCamera", "LookAtCamera"),
        Component<DepthTexture>("DepthTexture", "DepthTexture"),
        Component<MoveZ>("MoveZ", "MoveZ"),
        Component<CrowdMemberAnimController>("CrowdMemberAnimController", "CrowdMemberAnimController"),
        // Ours, not the game's: a level's track joins the scene's scroller; a press plays.
        Component<glyph::LevelScrollRoot>("LevelScrollRoot", "glyph.LevelScrollRoot"),

        // -- service framework
        // The five services stand in the order the locator creates them at start-up: swerve,
        // logger, event dispatcher, command, async. Abstract bases (layers, BaseService,
        // BaseMediator, BaseCommand) have no row: nothing creates or discovers them.
        Interface<FwIService>("IService", kFw + "Core.ServiceLocator.Interface.IService"),
        Interface<FwIServiceLayer>("IServiceLayer", kFw + "Core.ServiceLocator.Interface.IServiceLayer"),
        LocatorOnThisTable(Component<FwServiceLocator>(
            "ServiceLocator", kFw + "Core.ServiceLocator.ServiceLocator", {"IServiceLayer"})),
        Component<FwInitServiceLocator>("InitServiceLocator", kFw + "Core.ServiceLocator.InitServiceLocator"),
        Plain<FwGameEvents>("GameEvents", kFw + "Other.GameEvents"),
        Plain<FwSwerveEvent>("SwerveEvent", kFw + "Other.SwerveEvent", {"IEvent"}),
        Interface<FwISwerveService>("ISwerveService", kFw + "Other.ISwerveService", {"IService"}),
        Component<FwSwerveService>("SwerveService", kFw + "Other.SwerveService",
                                   {"ISwerveService", "IService", "IEventLayer", "IServiceLayer"},
                                   FwServiceAttribute().Markers()),
        Component<FwPlayerMediator>("PlayerMediator", kFw + "Other.PlayerMediator",
                                    {"IEventLayer", "IServiceLayer"}),
        Plain<FwLogHistory>("LogHistory", kFw + "Core.Log.LogHistory"),
        Interface<FwILoggerService>("ILoggerService", kFw + "Core.Log.ILoggerService", {"IService"}),
        Component<FwLoggerService>("LoggerService", kFw + "Core.Log.LoggerService",
                                   {"ILoggerService", "IService"}, FwServiceAttribute().Markers()),
        Interface<FwIEvent>("IEvent", kFw + "Core.Event.Interface.IEvent"),
        Interface<FwIEventLayer>("IEventLayer", kFw + "Core.Event.Interface.IEventLayer"),
        Interface<FwIEventDispatcherService>("IEventDispatcherService",
                                             kFw + "Core.Event.Interface.IEventDispatcherService",
                                             {"IService", "IEventLayer"}),
        Plain<FwEventDispatcherService>(
            "EventDispatcherService", kFw + "Core.Event.Service.EventDispatcherService",
            {"IEventDispatcherService", "IService", "IEventLayer"}, FwServiceAttribute().Markers()),
        Interface<FwICommand>("ICommand", kFw + "Core.Command.Interface.ICommand"),
        Interface<FwICommandService>("ICommandService", kFw + "Core.Command.Interface.ICommandService",
                                     {"IService"}),
        Plain<FwCommandEvent>("CommandEvent", kFw + "Core.Command.CommandEvent"),
        Plain<FwCommandChain>("CommandChain", kFw + "Core.Command.CommandChain",
                              {"ICommand", "IEventLayer", "IServiceLayer"}),
        Plain<FwCommandGroup>("CommandGroup", kFw + "Core.Command.CommandGroup",
                              {"ICommand", "IEventLayer", "IServiceLayer"}),
        Plain<FwCommandService>("CommandService", kFw + "Core.Command.Service.CommandService",
                                {"ICommandService", "IService", "IEventLayer", "IServiceLayer"},
                                FwServiceAttribute().Markers()),
        Interface<FwIAsyncService>("IAsyncService", kFw + "Core.Async.Interface.IAsyncService", {"IService"}),
        Component<FwAsyncService>("AsyncService", kFw + "Core.Async.Service.AsyncService",
                                  {"IAsyncService", "IService", "IEventLayer", "IServiceLayer"},
                                  FwServiceAttribute().Markers()),
        Plain<FwExampleEvent>("ExampleEvent", kFw + "Example.ExampleEvent", {"IEvent"}),
        Plain<FwAExampleCommand>("A_ExampleCommand", kFw + "Example.A_ExampleCommand",
                                 {"ICommand", "IEventLayer", "IServiceLayer"}),
        Plain<FwBExampleCommand>("B_ExampleCommand", kFw + "Example.B_ExampleCommand",
                                 {"ICommand", "IEventLayer", "IServiceLayer"}),
        Plain<FwCExampleCommand>("C_ExampleCommand", kFw + "Example.C_ExampleCommand",
                                 {"ICommand", "IEventLayer", "IServiceLayer"}),
        Plain<FwBindExampleCommand>("BindExampleCommand", kFw + "Example.BindExampleCommand",
                                    {"ICommand", "IEventLayer", "IServiceLayer"},
                                    FwBindEventAttribute("BindExample").Markers()),
        Component<FwTestMediator>("TestMediator", kFw + "Example.TestMediator",
                                  {"IEventLayer", "IServiceLayer"}),
        Plain<FwGameBoot>("GameBoot", kFw + "Example.GameBoot", {}, FwBootGameAttribute().Markers()),

        // -- gates and obstacles (the abstract BaseGate and BaseTriggerObstacle have no row)
        Component<DrawGate>("DrawGate", "DrawGate"),
        Component<NormalizedGate>("NormalizedGate", "NormalizedGate"),
        Component<BreakableGate>("BreakableGate", "BreakableGate"),
        Component<FinishGate>("FinishGate", "FinishGate"),
        Component<ArrowTriggerObstacle>("ArrowTriggerObstacle", "ArrowTriggerObstacle"),
        Component<GAME::Scripts::Obstacles::AnimationTriggerObstacle>(
            "AnimationTriggerObstacle", "_GAME.Scripts.Obstacles.AnimationTriggerObstacle"),
        Component<GAME::Scripts::Obstacles::AttackCrowdMember>("AttackCrowdMember",
                                                               "_GAME.Scripts.Obstacles.AttackCrowdMember"),

        // -- core utilities
        // Registered after the framework's AsyncService of the same name, so a data file's
        // "AsyncService" is this scene singleton (the framework's is only ever made by the locator).
        Component<CoreAsyncService>("AsyncService", kCore + "AsyncService"),
        Plain<CoreSwerveEvent>("SwerveEvent", kCore + "SwerveEvent"),
        Component<CoreSwerveController>("SwerveController", kCore + "SwerveController"),
        Component<CoreLevelChanger>("LevelChanger", kCore + "LevelChanger"),
        Plain<CorePoolDictionary>("PoolDictionary", kCore + "PoolDictionary"),
        Component<CorePoolManager>("PoolManager", kCore + "PoolManager"),
        Plain<CoreUtils>("Utils", kCore + "Utils"),
        Component<CoreUnitAnimController>("UnitAnimController", kCore + "UnitAnimController"),

        // -- our tools (not classes of the game)
        Component<glyph::DrawPlaygroundPanel>("DrawPlaygroundPanel", "glyph.DrawPlaygroundPanel"),
        Component<glyph::LevelNumberLabel>("LevelNumberLabel", "glyph.LevelNumberLabel"),
        Component<glyph::LevelResultLabel>("LevelResultLabel", "glyph.LevelResultLabel"),
        Component<glyph::DrawHint>("DrawHint", "glyph.DrawHint"),
        Component<glyph::ButtonSound>("ButtonSound", "glyph.ButtonSound"),
        Component<glyph::OutcomeSounds>("OutcomeSounds", "glyph.OutcomeSounds"),
        Component<glyph::TaughtLetters>("TaughtLetters", "glyph.TaughtLetters"),
        Component<glyph::TeachLettersScreen>("TeachLettersScreen", "glyph.TeachLettersScreen"),
    };
}

}  // namespace

// Gives out the same table on every call, by reference and without copying. The locator factory,
// the component registration, the framework's start hook and FullTypeName all go through here, so
// they agree on the rows and on their order. The vector is const and never grows after it is
// built, so references and pointers to its entries stay valid until statics are destroyed at
// program exit. Code that runs during that destruction should not count on the table.
const std::vector<ClassEntry>& GameClassTable() {
    // A static inside a function is built when control first reaches it, and the language makes
    // other threads wait until that is finished. Nothing called from MakeTable may call
    // GameClassTable directly, for it would re-enter this unfinished initialization. If building
    // throws, the static counts as not built and the next call tries again.
    static const std::vector<ClassEntry> table = MakeTable();
    return table;
}

// Which layers' colliders touch: the crowds' members never touch their own side.
constexpr const char* kPhysicsSettings = "settings/Physics.json";

// Prepares everything the game's data files and scenes rely on, so call it before the first scene
// loads. The components come first, then the layer names, then the physics settings, and last the
// start hook. Keep the layer names ahead of the settings, which decide by layer what may touch.
// The loop over the sides uses one index for both kSideLayers and kSideLayerNames, so each needs
// at least kPlayerTypeCount elements in the same order; a new side means extending both. The hook
// only queues work: LoadMain runs later, when the world runs its start hooks, and fetches the
// table then.
void RegisterGameClasses() {
    // Lives for the whole program, so the work is done once per process and not once per scene. A
    // second pass would, among other things, add the start hook again and have the framework's
    // LoadMain run twice. It is an ordinary bool without a lock, which means that this function
    // expects its calls to come from one thread, normally during start-up.
    static bool done = false;
    if (done) return;
    // Set before the work and not after it, so a call that comes back here during registration
    // returns at once instead of starting over. The other side of this is that an exception
    // further down leaves the flag set, and a later call will not make up for the steps that were
    // missed.
    done = true;
    // Goes through the rows in table order, which is what lets the later of two components with
    // one short name be the one that data files get. Only the short name, the type and the factory
    // are passed on; full names, interfaces and markers stay in the table for the framework and
    // for FullTypeName. Entries without isComponent are skipped, so naming a state or an event as
    // a component in a data file does not find it through this registration. The ServiceLocator
    // row arrives with the factory set by LocatorOnThisTable.
    for (const ClassEntry& entry : GameClassTable())
        if (entry.isComponent)
            engine::ComponentRegistry::Register(entry.name, entry.type, entry.createComponent);
    // The layers the game's data files name: the brush strokes live on their own layer, which only
    // the drawing camera sees.
    engine::Layers::SetName(GAME::Scripts::Draw::kDrawLayer, "Draw");
    // The main menu's buttons: a tap on them does not also start the game (InputRaycastUtils).
    engine::Layers::SetName(kMainMenuLayer, Assets::KelvoSDK::Scripts::InputRaycastUtils::kMainMenuLayer);
    // Each crowd's members on their side's layer; the physics settings say which layers touch.
    for (int side = 0; side < kPlayerTypeCount; ++side)
        engine::Layers::SetName(GAME::Scripts::CrowdMember::kSideLayers[side],
                                GAME::Scripts::CrowdMember::kSideLayerNames[side]);
    // Without the file (an assets folder of a test or tool) every layer touches every other, as
    // before there were settings: the tags alone still keep a crowd from fighting itself.
    const std::filesystem::path settings = engine::Paths::ResolveAsset(kPhysicsSettings);
    // Passing an error_code selects the form of exists that reports a failed query through it
    // instead of throwing filesystem_error. In that case exists returns false, so a path that
    // cannot be examined is handled just like a missing file, and the code itself is not looked
    // at.
    std::error_code ignored;
    // Receives the reason from LoadSettings and is read only when that call returns false; the log
    // line then adds the consequence to it.
    std::string error;
    // The order of the two tests matters, because && calls LoadSettings only once the file is
    // known to exist. That gives three outcomes: no file, and start-up goes on without a message;
    // a file that loads, also without a message; a file that exists but fails to load, which is
    // logged as an error. A failure does not stop start-up, so the start hook below is added in
    // all three cases.
    if (std::filesystem::exists(settings, ignored) &&
        !engine::Physics::LoadSettings(settings, kPhysicsSettings, error))
        engine::Console::LogError(error + "; every layer touches every other");
    // The service framework starts before the first scene loads (World::RunStartHooks).
    engine::World::AddStartHook([] { FwInitServiceLocator::LoadMain(GameClassTable()); });
}

// Turns a C++ type into the dotted name from its row, so the type of FwAsyncService gives
// "KelvoStandardUtils.TovuFramework.Scripts.Core.Async.Service.AsyncService" and that of
// CoreAsyncService gives "KelvoStandardUtils.Scripts.Core.AsyncService". The type has to match
// exactly: a class derived from a listed one is not found under its base. To name an object by its
// real class, pass the typeid of the dereferenced object, which yields the dynamic type for
// polymorphic classes.
std::string FullTypeName(std::type_index type) {
    // A linear search that compares against each row until one fits, and returns a copy of the
    // string. That suits messages and occasional lookups better than work done for many objects
    // each frame. If a type ever had two rows, the upper one would decide the name.
    for (const ClassEntry& entry : GameClassTable())
        if (entry.type == type) return entry.fullName;
    // Types without a row, such as the abstract bases, still get some text instead of an empty
    // string. Its form depends on the compiler: GCC and Clang return the mangled name, for
    // instance "N5glyph8DrawHintE" for a class glyph::DrawHint, while MSVC returns something like
    // "class glyph::DrawHint". Use this result for display, and do not store it or compare it with
    // the full names in the table.
    return type.name();
}
