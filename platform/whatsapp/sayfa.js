// Velmora's helpers inside the WhatsApp Web page. They run in an isolated world of their own (the page
// cannot call or change them) and only read the page and type text: every click is a real mouse click of
// the host at the point these helpers report, so that the page's own file chooser may open.
(function () {
    'use strict';
    if (window.vlm)
        return;

    // The page's controls, first match wins. WhatsApp Web renames its markup now and then: the lists keep
    // the older names beside the newer ones.
    const secici = {
        eslesti: ['#pane-side', '[data-testid="chat-list"]', 'div[aria-label="Chat list"]'],
        kod: ['div[data-ref]', 'canvas[aria-label*="Scan" i]', '[data-testid="qrcode"]'],
        yaziKutusu: ['#main footer div[contenteditable="true"]', '#main [data-testid="conversation-compose-box-input"]'],
        gecersizNumara: ['[data-testid="popup-contents"]', 'div[data-animate-modal-popup="true"]'],
        ekle: ['#main span[data-icon="attach-menu-plus"]', '#main span[data-icon="plus"]', '#main span[data-icon="clip"]',
               '#main div[title="Attach"]', '#main div[title="Ekle"]'],
        belge: ['span[data-icon="document"]', 'li[data-testid="mi-attach-document"]', '[role="button"][aria-label="Document"]',
                '[role="button"][aria-label="Belge"]'],
        aciklama: ['div[contenteditable="true"][aria-label*="caption" i]', 'div[contenteditable="true"][aria-placeholder*="caption" i]',
                   'div[contenteditable="true"][aria-label*="açıklama" i]', '[data-testid="media-caption-input-container"] div[contenteditable="true"]'],
        gonder: ['span[data-icon="send"]', 'div[aria-label="Send"]', 'div[aria-label="Gönder"]', '[data-testid="send"]'],
    };

    function bul(ad) {
        for (const s of secici[ad]) {
            const e = document.querySelector(s);
            if (e)
                return e;
        }
        return null;
    }

    // The centre of a visible control in the page's coordinates, null when it is not there.
    function nokta(ad) {
        const e = bul(ad);
        if (!e)
            return null;
        e.scrollIntoView({block: 'center', inline: 'center'});
        const r = e.getBoundingClientRect();
        if (r.width <= 0 || r.height <= 0)
            return null;
        return [r.left + r.width / 2, r.top + r.height / 2];
    }

    window.vlm = {
        // "eslesti" (paired), "kod" (the pairing code is shown), "yukleniyor" (anything else yet).
        durum() {
            if (bul('eslesti'))
                return 'eslesti';
            if (bul('kod'))
                return 'kod';
            return 'yukleniyor';
        },
        // "acik" when the chat's compose box is there, "gecersiz" when the page says the number has no chat.
        sohbet() {
            if (bul('yaziKutusu'))
                return 'acik';
            if (bul('gecersizNumara'))
                return 'gecersiz';
            return '';
        },
        nokta: nokta,
        var(ad) {
            return bul(ad) !== null;
        },
        // Types the caption into the media preview's box as typed text, so the page's editor takes it.
        aciklamaYaz(metin) {
            const e = bul('aciklama');
            if (!e)
                return false;
            e.focus();
            if (metin)
                document.execCommand('insertText', false, metin);
            return true;
        },
        // Logging out on this computer: the page's stored session goes, then the page comes up again from this
        // renderer (a load from the host could still read the session before the clearing reached the disk).
        oturumuSil() {
            try {
                localStorage.clear();
                sessionStorage.clear();
            } catch (e) {
            }
            if (indexedDB.databases) {
                indexedDB.databases().then(function (l) {
                    l.forEach(function (d) { indexedDB.deleteDatabase(d.name); });
                });
            }
            setTimeout(function () { location.reload(); }, 200);
            return true;
        },
    };
})();
