#include "app/Unit1.h"

#include <iostream>

int main() {
    using platform::Application;
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const std::exception& error) {
        std::cerr << "kockadobas: " << error.what() << '\n';
        return 1;
    }
    return Application->Run();
}
