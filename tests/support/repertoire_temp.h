// A fresh folder for one test, removed with its files at the end.
#pragma once
#include <string>

class RepertoireTemp {
public:
    RepertoireTemp();
    ~RepertoireTemp();
    RepertoireTemp(const RepertoireTemp&) = delete;
    RepertoireTemp& operator=(const RepertoireTemp&) = delete;
    const std::string& chemin() const { return chemin_; }
    // Path of a file inside the folder.
    std::string fichier(const std::string& nom) const;
    // Writes a file inside the folder (text as given, no conversion).
    void ecrit(const std::string& nom, const std::string& contenu) const;
    // Whole content of a file inside the folder ("" when absent).
    std::string lit(const std::string& nom) const;
    bool existe(const std::string& nom) const;

private:
    std::string chemin_;
};
