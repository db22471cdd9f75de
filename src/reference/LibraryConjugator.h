#pragma once

#include "Conjugator.h"

#include <QString>
#include <QStringList>

#include <memory>

// The reference conjugator that Debian ships as a shared library with its verbs in XML. The
// program does not link it: it is opened on first use, so that starting costs nothing and the
// program still works, without the reference, when the package is removed.
namespace quillane::reference {

// Where the library and its data are.
struct LibraryFiles {
    QString library; // the shared library, found as the dynamic loader finds it
    QString conjugations; // the XML of the conjugation templates
    QString verbs; // the XML of the verbs and their templates
};

// The files of the Debian packages.
LibraryFiles InstalledFiles();

// The name of the package that brings the reference, for the messages that ask for it.
QString PackageName();

// True when the library and its data are there to be loaded, without loading anything: what
// the menus ask at startup.
bool Installed(const LibraryFiles &files);

// Loads the library and parses its data (a fraction of a second): the conjugator, or none with
// the reason in `error`. Only one can be loaded at a time in a process; it stays loaded.
std::unique_ptr<Conjugator> LoadLibrary(const LibraryFiles &files, QString &error);

// Every infinitive the verbs' XML lists, in its order: the table a benchmark or a test builds
// from the reference itself.
QStringList KnownInfinitives(const LibraryFiles &files);

} // namespace quillane::reference
