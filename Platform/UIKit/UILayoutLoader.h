#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSResult.h"

#include <string>

class UIView;
class UIWindow;

// Layout files: XML files read with pugixml, one per screen class, named after the class
// (resources/layouts/<ClassName>.xml, flat in the bundle at run time), and the main interface
// file MainWindow.xml. The format is described in docs/layouts.md:
//
//   <layout>                                   a screen: exactly one view element, its root view
//     <view frame="0 0 320 460" backgroundColor="white">
//       <label frame="10 10 300 30" text="Hello" font="boldSystem 17" outlet="lblTitle"/>
//       <button type="roundedRect" frame="110 400 100 37" title="OK" touchUpInside="okAction"/>
//     </view>
//   </layout>
//
//   <application delegate="MyAppDelegate">     the main interface file
//     <window outlet="window"/>
//   </application>
//
// Elements: view, imageView, label, button, window and every registered class by its name.
// Outlets and actions name members of the owner's registered class (or its superclasses);
// outlets retain what they are given.
//
// Why a file could not be loaded reads "file:line: what is wrong", without the line when the file
// as a whole is at fault.
class UILayoutLoader {
public:
    // The root view of a screen's layout, with the owner's outlets and actions connected.
    static NSResult<Ref<UIView>> loadView(const std::string& path, NSObject& owner);

    struct MainInterface {
        RefPtr<NSObject> delegate;
        RefPtr<UIWindow> window;
    };
    // The application delegate (created from its registered class) and the window, whose
    // outlets and actions belong to the delegate. `delegateClassName`, when given, replaces the
    // file's.
    static NSResult<MainInterface> loadMainInterface(const std::string& path, const char* delegateClassName = nullptr);

    // Where the bundle keeps the layout of that name.
    static std::string pathForLayout(const std::string& name);
};
