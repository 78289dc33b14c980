#!/usr/bin/env python3
"""Writes data/Data/Codefiller/tags.vcq, the code assistant's vocabulary.

Each line is word;/;kind. The file is Windows-1250 with CR LF line ends and
its lines in ascending byte order, as the settings dialog saves it.
Kinds: htmltag, htmlparam, htmlvalue.<attribute>, tscript, javascript.<object>,
typejavascript.<type>, php, vbscript, vbscript.<object>, cssproperty,
cssvalue.<property>; userdefined is the user's own and ships empty.
Run from the repository root: python3 scripts/make_vocabulary.py
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import vocabulary_css as css  # noqa: E402
import vocabulary_server as server  # noqa: E402

# The elements the tag inspector describes.
HTML4 = """A ABBR ACRONYM ADDRESS APPLET AREA B BASE BASEFONT BDO BIG BLOCKQUOTE BODY BR
BUTTON CAPTION CENTER CITE CODE COL COLGROUP DD DEL DFN DIR DIV DL DT EM FIELDSET FONT
FORM FRAME FRAMESET H1 H2 H3 H4 H5 H6 HEAD HR HTML I IFRAME IMG INPUT INS ISINDEX KBD
LABEL LEGEND LI LINK MAP MENU META NOFRAMES NOSCRIPT OBJECT OL OPTGROUP OPTION P PARAM
PRE Q S SAMP SCRIPT SELECT SMALL SPAN STRIKE STRONG STYLE SUB SUP TABLE TBODY TD
TEXTAREA TFOOT TH THEAD TITLE TR TT U UL VAR""".split()
CURRENT = """ARTICLE ASIDE AUDIO BDI CANVAS DATA DATALIST DETAILS DIALOG EMBED FIGCAPTION
FIGURE FOOTER HEADER MAIN MARK METER NAV OUTPUT PICTURE PROGRESS SECTION SOURCE SUMMARY
TEMPLATE TIME TRACK VIDEO WBR HGROUP RUBY RT RP SEARCH SLOT""".split()
# Elements no standard defines that old pages still write.
LEGACY = "BGSOUND MARQUEE NOBR NOEMBED".split()

# Elements without an end tag: offered as "<BR>" rather than as a pair.
VOID = set("AREA BASE BASEFONT BGSOUND BR COL EMBED FRAME HR IMG INPUT ISINDEX LINK META PARAM SOURCE "
           "TRACK WBR".split())

# Elements usually written as an empty pair, the caret put between the tags.
PAIRS = """A ABBR ACRONYM ADDRESS ARTICLE ASIDE B BDI BDO BIG BLOCKQUOTE BODY BUTTON CAPTION
CENTER CITE CODE DD DEL DETAILS DFN DIV DL DT EM FIELDSET FIGCAPTION FIGURE FONT FOOTER
FORM H1 H2 H3 H4 H5 H6 HEAD HEADER HTML I INS KBD LABEL LEGEND LI MAIN MAP MARK NAV
NOFRAMES NOSCRIPT OL OPTION P PRE Q S SAMP SCRIPT SECTION SELECT SMALL SPAN STRIKE STRONG
STYLE SUB SUMMARY SUP TABLE TBODY TD TEXTAREA TFOOT TH THEAD TITLE TR TT U UL VAR
AUDIO CANVAS DATA DATALIST DIALOG HGROUP MARQUEE METER NOBR NOEMBED OBJECT OPTGROUP OUTPUT
PICTURE PROGRESS RP RT RUBY SEARCH SLOT TEMPLATE TIME VIDEO""".split()

# Attributes of those elements: HTML 4.01 (including the deprecated
# presentational ones) and the current HTML standard, global ones included.
ATTRIBUTES = """abbr accept accept-charset accesskey action align alink allow allowfullscreen alt
archive as async autocapitalize autocomplete autofocus autoplay axis background bgcolor
blocking border cellpadding cellspacing char charoff charset checked cite class classid clear
code codebase codetype color cols colspan compact content contenteditable controls coords
crossorigin data datetime declare decoding default defer dir dirname disabled download
draggable enctype enterkeyhint face fetchpriority for form formaction formenctype formmethod
formnovalidate formtarget frame frameborder headers height hidden high href hreflang hspace
http-equiv id inert inputmode integrity is ismap itemid itemprop itemref itemscope itemtype
kind label lang language link list loading longdesc loop low marginheight marginwidth max
maxlength media method min minlength multiple muted name nohref nomodule nonce noresize
noshade novalidate nowrap object onabort onafterprint onbeforeprint onbeforeunload onblur
oncanplay oncanplaythrough onchange onclick onclose oncontextmenu oncopy oncuechange oncut
ondblclick ondrag ondragend ondragenter ondragleave ondragover ondragstart ondrop
ondurationchange onemptied onended onerror onfocus onhashchange oninput oninvalid onkeydown
onkeypress onkeyup onload onloadeddata onloadedmetadata onloadstart onmessage onmousedown
onmouseenter onmouseleave onmousemove onmouseout onmouseover onmouseup onoffline ononline
onpagehide onpageshow onpaste onpause onplay onplaying onpopstate onprogress onratechange
onreset onresize onscroll onseeked onseeking onselect onstalled onstorage onsubmit onsuspend
ontimeupdate ontoggle onunload onvolumechange onwaiting onwheel open optimum pattern ping
placeholder playsinline popover popovertarget popovertargetaction poster preload profile
prompt readonly referrerpolicy rel required rev reversed rows rowspan rules sandbox scheme
scope scrolling selected shape size sizes slot span spellcheck src srcdoc srclang srcset
standby start step style summary tabindex target text title translate type usemap valign
value valuetype version vlink vspace width wrap
alpha autocorrect balance behavior bordercolor capture closedby colorspace command commandfor
controlslist direction disablepictureinpicture disableremoteplayback event framespacing
imagesizes imagesrcset leftmargin lowsrc manifest popovertargetaction role scrollamount
scrolldelay shadowrootclonable shadowrootdelegatesfocus shadowrootmode shadowrootserializable
topmargin truespeed volume writingsuggestions xmlns
onafterscriptexecute onanimationcancel onanimationend onanimationiteration onanimationstart
onauxclick onbeforeinput onbeforematch onbeforetoggle onbounce oncancel oncommand
oncontextlost oncontextrestored oncopy onfinish onformdata ongotpointercapture
onlanguagechange onlostpointercapture onpagereveal onpageswap onpointercancel
onpointerdown onpointerenter onpointerleave onpointermove onpointerout onpointerover
onpointerup onrejectionhandled onscrollend onsecuritypolicyviolation onselectionchange
onselectstart onslotchange onstart ontouchcancel ontouchend ontouchmove ontouchstart
ontransitioncancel ontransitionend ontransitionrun ontransitionstart onunhandledrejection
data-""".split()

# ARIA states and properties: every element may carry them.
ARIA = """activedescendant atomic autocomplete braillelabel brailleroledescription busy checked
colcount colindex colindextext colspan controls current describedby description details
disabled dropeffect errormessage expanded flowto grabbed haspopup hidden invalid
keyshortcuts label labelledby level live modal multiline multiselectable orientation owns
placeholder posinset pressed readonly relevant required roledescription rowcount rowindex
rowindextext rowspan selected setsize sort valuemax valuemin valuenow valuetext""".split()

# Values offered inside the quotes of these attributes.
VALUES = {
    "role": """alert alertdialog application article banner blockquote button caption cell checkbox
code columnheader combobox complementary contentinfo definition deletion dialog document
emphasis feed figure form generic grid gridcell group heading img insertion link list
listbox listitem log main marquee math menu menubar menuitem menuitemcheckbox
menuitemradio meter navigation none note option paragraph presentation progressbar radio
radiogroup region row rowgroup rowheader scrollbar search searchbox separator slider
spinbutton status strong subscript superscript switch tab table tablist tabpanel term
textbox time timer toolbar tooltip tree treegrid treeitem""".split(),
    "aria-live": "off polite assertive".split(),
    "aria-current": "page step location date time true false".split(),
    "aria-haspopup": "false true menu listbox tree grid dialog".split(),
    "aria-hidden": "true false".split(),
    "aria-expanded": "true false".split(),
    "aria-pressed": "true false mixed".split(),
    "aria-invalid": "false true grammar spelling".split(),
    "aria-sort": "ascending descending none other".split(),
    "aria-autocomplete": "none inline list both".split(),
    "aria-orientation": "horizontal vertical".split(),
    "dir": "ltr rtl auto".split(),
    "target": "_blank _self _parent _top".split(),
    "contenteditable": "true false plaintext-only".split(),
    "draggable": "true false".split(),
    "spellcheck": "true false".split(),
    "translate": "yes no".split(),
    "popover": "auto manual hint".split(),
    "loading": "lazy eager".split(),
    "decoding": "sync async auto".split(),
    "crossorigin": "anonymous use-credentials".split(),
    "enterkeyhint": "enter done go next previous search send".split(),
    "inputmode": "none text decimal numeric tel search email url".split(),
    "autocapitalize": "off none on sentences words characters".split(),
    "referrerpolicy": """no-referrer no-referrer-when-downgrade origin origin-when-cross-origin
same-origin strict-origin strict-origin-when-cross-origin unsafe-url""".split(),
    "method": "get post dialog".split(),
    "enctype": "application/x-www-form-urlencoded multipart/form-data text/plain".split(),
    "preload": "none metadata auto".split(),
    "rel": """alternate author bookmark canonical dns-prefetch external help icon license manifest
modulepreload next nofollow noopener noreferrer preconnect prefetch preload prev search
stylesheet tag""".split(),
}

TSCRIPT = """async await break case catch class const continue debugger default delete do else
export extends false finally for function if import in instanceof let new null of return
static super switch this throw true try typeof undefined var void while with yield
AbortController Audio BigInt CustomEvent Event FormData Headers IntersectionObserver
MutationObserver Proxy Reflect Response URL URLSearchParams WeakMap WeakSet atob btoa
customElements getComputedStyle matchMedia sessionStorage
Infinity NaN alert blur clearInterval clearTimeout close confirm decodeURI
decodeURIComponent encodeURI encodeURIComponent escape eval fetch focus isFinite isNaN
open parseFloat parseInt print prompt queueMicrotask requestAnimationFrame
cancelAnimationFrame setInterval setTimeout structuredClone unescape
Array Boolean Date Error Image JSON Map Math Number Object Promise RegExp Set String
Symbol XMLHttpRequest console document event history localStorage location navigator
screen sessionStorage window""".split()

EVENT_HANDLERS = """onblur onchange onclick oncontextmenu ondblclick onerror onfocus oninput
onkeydown onkeypress onkeyup onload onmousedown onmouseenter onmouseleave onmousemove
onmouseout onmouseover onmouseup onresize onscroll onselect onsubmit onwheel""".split()

ELEMENT = """accessKey addEventListener after append appendChild before checked childNodes
children classList className click clientHeight clientLeft clientTop clientWidth cloneNode
closest contains dataset disabled dispatchEvent firstChild firstElementChild focus blur
getAttribute getBoundingClientRect getElementsByClassName getElementsByTagName hasAttribute
hasChildNodes hidden href id innerHTML innerText insertAdjacentHTML insertBefore lastChild
lastElementChild matches name nextElementSibling nextSibling nodeName nodeType nodeValue
offsetHeight offsetLeft offsetParent offsetTop offsetWidth outerHTML parentElement
parentNode prepend previousElementSibling previousSibling querySelector querySelectorAll
remove removeAttribute removeChild removeEventListener replaceChild replaceWith
scrollHeight scrollIntoView scrollLeft scrollTop scrollWidth selectedIndex setAttribute
src style tabIndex tagName textContent title toggleAttribute type value""".split() + EVENT_HANDLERS

OBJECTS = {
    "window": """addEventListener alert atob blur btoa cancelAnimationFrame clearInterval
clearTimeout close closed confirm console devicePixelRatio document fetch focus frames
getComputedStyle getSelection history innerHeight innerWidth length localStorage location
matchMedia moveBy moveTo name navigator open opener outerHeight outerWidth pageXOffset
pageYOffset parent postMessage print prompt removeEventListener requestAnimationFrame
resizeBy resizeTo screen screenX screenY scroll scrollBy scrollTo scrollX scrollY self
sessionStorage setInterval setTimeout status top""".split() + EVENT_HANDLERS,
    "document": """URL activeElement addEventListener alinkColor all anchors applets bgColor body
characterSet close cookie createAttribute createComment createDocumentFragment createElement
createEvent createTextNode defaultView designMode dir documentElement domain embeds
execCommand fgColor forms getElementById getElementsByClassName getElementsByName
getElementsByTagName getSelection hasFocus head images implementation lastModified
linkColor links location open plugins querySelector querySelectorAll readyState referrer
removeEventListener scripts styleSheets title visibilityState vlinkColor write writeln""".split()
    + EVENT_HANDLERS,
    "navigator": """appCodeName appName appVersion clipboard cookieEnabled geolocation
hardwareConcurrency javaEnabled language languages maxTouchPoints mediaDevices onLine
platform plugins product sendBeacon serviceWorker share userAgent vendor""".split(),
    "location": """assign hash host hostname href origin pathname port protocol reload replace
search toString""".split(),
    "history": "back forward go length pushState replaceState scrollRestoration state".split(),
    "screen": "availHeight availLeft availTop availWidth colorDepth height orientation pixelDepth width".split(),
    "Math": """E LN10 LN2 LOG10E LOG2E PI SQRT1_2 SQRT2 abs acos acosh asin asinh atan atan2 atanh
cbrt ceil clz32 cos cosh exp expm1 floor fround hypot imul log log10 log1p log2 max min pow
random round sign sin sinh sqrt tan tanh trunc""".split(),
    "String": "fromCharCode fromCodePoint raw".split(),
    "Array": "from fromAsync isArray of".split(),
    "Date": "UTC now parse".split(),
    "Object": """assign create defineProperties defineProperty entries freeze fromEntries
getOwnPropertyDescriptor getOwnPropertyDescriptors getOwnPropertyNames getOwnPropertySymbols
getPrototypeOf groupBy hasOwn is isExtensible isFrozen isSealed keys preventExtensions seal
setPrototypeOf values""".split(),
    "Promise": "all allSettled any race reject resolve try withResolvers".split(),
    "Map": "groupBy".split(),
    "localStorage": "clear getItem key length removeItem setItem".split(),
    "sessionStorage": "clear getItem key length removeItem setItem".split(),
    "Response": "error json redirect".split(),
    "URL": "canParse createObjectURL parse revokeObjectURL".split(),
    "Number": """EPSILON MAX_SAFE_INTEGER MAX_VALUE MIN_SAFE_INTEGER MIN_VALUE NEGATIVE_INFINITY
NaN POSITIVE_INFINITY isFinite isInteger isNaN isSafeInteger parseFloat parseInt""".split(),
    "JSON": "parse rawJSON stringify isRawJSON".split(),
    "console": """assert clear count countReset debug dir dirxml error group groupCollapsed groupEnd
info log table time timeEnd timeLog trace warn""".split(),
    "element": ELEMENT,
    "this": ELEMENT,
    "event": """altKey bubbles button buttons cancelBubble cancelable clientX clientY code
composedPath ctrlKey currentTarget defaultPrevented deltaX deltaY detail eventPhase
isTrusted key keyCode metaKey offsetX offsetY pageX pageY preventDefault relatedTarget
repeat returnValue screenX screenY shiftKey srcElement stopImmediatePropagation
stopPropagation target timeStamp type which""".split(),
}

TYPES = {
    "String": """at charAt charCodeAt codePointAt concat endsWith includes indexOf lastIndexOf
length localeCompare match matchAll normalize padEnd padStart repeat replace replaceAll
search slice split startsWith substr substring toLocaleLowerCase toLocaleUpperCase
toLowerCase toString toUpperCase trim trimEnd trimStart valueOf""".split(),
    "Array": """at concat copyWithin entries every fill filter find findIndex findLast
findLastIndex flat flatMap forEach includes indexOf join keys lastIndexOf length map pop
push reduce reduceRight reverse shift slice some sort splice toLocaleString toString
unshift values""".split(),
    "Date": """getDate getDay getFullYear getHours getMilliseconds getMinutes getMonth getSeconds
getTime getTimezoneOffset getUTCDate getUTCDay getUTCFullYear getUTCHours
getUTCMilliseconds getUTCMinutes getUTCMonth getUTCSeconds getYear setDate setFullYear
setHours setMilliseconds setMinutes setMonth setSeconds setTime setUTCDate setUTCFullYear
setUTCHours setUTCMilliseconds setUTCMinutes setUTCMonth setUTCSeconds setYear
toDateString toISOString toJSON toLocaleDateString toLocaleString toLocaleTimeString
toString toTimeString toUTCString valueOf""".split(),
    "RegExp": """dotAll exec flags global hasIndices ignoreCase lastIndex multiline source sticky
test toString unicode""".split(),
    "Image": """addEventListener align alt border complete crossOrigin currentSrc decode decoding
height hspace isMap loading longDesc name naturalHeight naturalWidth onabort onerror onload
referrerPolicy removeEventListener sizes src srcset style useMap vspace width""".split(),
    "XMLHttpRequest": """abort addEventListener getAllResponseHeaders getResponseHeader onabort
onerror onload onloadend onloadstart onprogress onreadystatechange ontimeout open
overrideMimeType readyState removeEventListener response responseText responseType
responseURL responseXML send setRequestHeader status statusText timeout upload
withCredentials""".split(),
    "Object": """constructor hasOwnProperty isPrototypeOf propertyIsEnumerable toLocaleString
toString valueOf""".split(),
    "Map": "clear delete entries forEach get has keys set size values".split(),
    "Set": """add clear delete difference entries forEach has intersection isDisjointFrom
isSubsetOf isSupersetOf keys size symmetricDifference union values""".split(),
    "WeakMap": "delete get has set".split(),
    "WeakSet": "add delete has".split(),
    "Promise": "catch finally then".split(),
    "Response": """arrayBuffer blob body bodyUsed clone formData headers json ok redirected status
statusText text type url""".split(),
    "Headers": "append delete entries forEach get getSetCookie has keys set values".split(),
    "URL": """hash host hostname href origin password pathname port protocol search searchParams
toJSON toString username""".split(),
    "URLSearchParams": "append delete entries forEach get getAll has keys set size sort toString values".split(),
    "FormData": "append delete entries get getAll has keys set values".split(),
    "Error": "cause message name stack".split(),
    "AbortController": "abort signal".split(),
    "Audio": """autoplay currentTime duration ended loop muted pause paused play playbackRate src
volume""".split(),
}

def lines():
    out = []
    for tag in HTML4 + CURRENT + LEGACY:
        if tag in VOID:
            out.append(f"<{tag}>;/;htmltag")
        else:
            out.append(f"</{tag}>;/;htmltag")
        out.append(f"<{tag};/;htmltag")
    for tag in PAIRS:
        out.append(f"<{tag}></{tag}>;/;htmltag")
    out += [f"{a};/;htmlparam" for a in ATTRIBUTES]
    out += [f"aria-{a};/;htmlparam" for a in ARIA]
    for attr, values in VALUES.items():
        out += [f"{v};/;htmlvalue.{attr}" for v in values]
    out += [f"{w};/;tscript" for w in TSCRIPT]
    for obj, members in OBJECTS.items():
        out += [f"{m};/;javascript.{obj}" for m in dict.fromkeys(members)]
    for typ, members in TYPES.items():
        out += [f"{m};/;typejavascript.{typ}" for m in dict.fromkeys(members)]
    out += [f"{w};/;php" for w in server.PHP_KEYWORDS + server.PHP_SUPERGLOBALS + server.PHP_FUNCTIONS]
    out += [f"{w};/;vbscript" for w in server.VB_KEYWORDS + server.VB_FUNCTIONS]
    for obj, members in server.VB_OBJECTS.items():
        out += [f"{m};/;vbscript.{obj}" for m in members]
    for prop, values in css.PROPERTIES.items():
        out.append(f"{prop};/;cssproperty")
        out += [f"{v};/;cssvalue.{prop}" for v in dict.fromkeys(values.split() + css.WIDE.split())]
    # No userdefined words: that kind is the user's own, offered everywhere.
    unique = list(dict.fromkeys(out))
    encoded = [line.encode("cp1250") for line in unique]
    encoded.sort()  # byte order, as the program saves the file
    return encoded


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    target = root / "data" / "Data" / "Codefiller" / "tags.vcq"
    target.parent.mkdir(parents=True, exist_ok=True)
    encoded = lines()
    target.write_bytes(b"".join(line + b"\r\n" for line in encoded))
    print(f"{target}: {len(encoded)} lines")


if __name__ == "__main__":
    main()
