/*
 * Decides which addresses the engine cannot show, and builds the scripts behind the new-page mode.
 * isExternalScheme rules out a fixed list of engine schemes, then schemes registered with
 * QWebEngineUrlScheme, then the profile's handlers. newPageModeScript installs click and submit
 * listeners once per document; newPageModeSwitch only sets the flag they read. Either may run
 * first, because the script sets the flag to false only while it is still undefined.
 */
#include "engine/pageopening.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace PageOpening {

bool isExternalScheme(const QUrl &url, const QWebEngineProfile *profile)
{
    const QString scheme = url.scheme().toLower();
    // A scheme-less, relative address is never external.
    if (scheme.isEmpty())
        return false;
    static const QStringList engineSchemes = {
        QStringLiteral("http"),        QStringLiteral("https"),  QStringLiteral("file"),
        QStringLiteral("ftp"),         QStringLiteral("data"),   QStringLiteral("blob"),
        QStringLiteral("about"),       QStringLiteral("qrc"),    QStringLiteral("filesystem"),
        QStringLiteral("ws"),          QStringLiteral("wss"),    QStringLiteral("javascript"),
        QStringLiteral("view-source"), QStringLiteral("chrome"), QStringLiteral("devtools"),
        QStringLiteral("chrome-error")};
    if (engineSchemes.contains(scheme))
        return false;
    const QByteArray name = scheme.toLatin1();
    // A scheme whose registered name matches was registered with the engine, so the engine handles
    // it.
    if (QWebEngineUrlScheme::schemeByName(name).name() == name)
        return false;
    // A null profile skips the handler check, so any scheme not ruled out above then counts as
    // external.
    return !(profile && profile->urlSchemeHandler(name));
}

QString newPageModeScript()
{
    // The ready flag stops a second injection from adding the listeners twice. A click counts only
    // for the main button with no modifier, when not already prevented, and on a link without a
    // download attribute that would open in the same frame. Its href must not be empty, a fragment
    // or javascript:. retarget sets the attribute to _blank and restores the old value in a
    // zero-delay timeout, after the navigation has started. A submitter's formtarget overrides the
    // form's target, so the submitter is retargeted instead of the form.
    return QStringLiteral(R"JS((function () {
    if (window.__velaroNewPageReady)
        return;
    window.__velaroNewPageReady = true;
    if (window.__velaroNewPage === undefined)
        window.__velaroNewPage = false;
    function opensHere(target) {
        target = (target || '').toLowerCase();
        return target === '' || target === '_self' || target === '_top' || target === '_parent';
    }
    // The element aims at a new window for this one navigation only.
    function retarget(element, attribute) {
        var had = element.hasAttribute(attribute), old = element.getAttribute(attribute);
        element.setAttribute(attribute, '_blank');
        setTimeout(function () {
            if (had)
                element.setAttribute(attribute, old);
            else
                element.removeAttribute(attribute);
        }, 0);
    }
    window.addEventListener('click', function (event) {
        if (!window.__velaroNewPage || event.defaultPrevented || event.button !== 0
            || event.ctrlKey || event.shiftKey || event.metaKey || event.altKey)
            return;
        var link = event.target && event.target.closest
            ? event.target.closest('a[href], area[href]') : null;
        if (!link || link.hasAttribute('download') || !opensHere(link.getAttribute('target')))
            return;
        var href = link.getAttribute('href').trim();
        if (href === '' || href.charAt(0) === '#' || /^javascript:/i.test(href))
            return;
        retarget(link, 'target');
    }, false);
    window.addEventListener('submit', function (event) {
        if (!window.__velaroNewPage || event.defaultPrevented)
            return;
        var submitter = event.submitter;
        if (submitter && submitter.hasAttribute('formtarget')) {
            if (opensHere(submitter.getAttribute('formtarget')))
                retarget(submitter, 'formtarget');
            return;
        }
        if (opensHere(event.target.getAttribute('target')))
            retarget(event.target, 'target');
    }, false);
})();)JS");
}

QString newPageModeSwitch(bool on)
{
    // Produces a single assignment to the flag; it does not install the listeners.
    return QStringLiteral("window.__velaroNewPage = %1;").arg(on ? QStringLiteral("true")
                                                                 : QStringLiteral("false"));
}

} // namespace PageOpening
