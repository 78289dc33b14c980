"""CSS properties and their keyword values, for the code assistant's
vocabulary (make_vocabulary.py). Each property maps to the keywords it takes
besides numbers, lengths, colours and functions; the CSS-wide keywords are
added to every property by the generator."""

# The basic colour keywords; the full named list goes with the colour
# properties themselves.
COLORS = """transparent currentcolor aqua black blue fuchsia gray green lime maroon navy olive
purple red silver teal white yellow orange"""
NAMED_COLORS = COLORS + """ aliceblue antiquewhite aquamarine azure beige bisque
blanchedalmond blueviolet brown burlywood cadetblue chartreuse chocolate coral cornflowerblue
cornsilk crimson cyan darkblue darkcyan darkgoldenrod darkgray darkgreen darkkhaki
darkmagenta darkolivegreen darkorange darkorchid darkred darksalmon darkseagreen
darkslateblue darkslategray darkturquoise darkviolet deeppink deepskyblue dimgray dodgerblue
firebrick floralwhite forestgreen gainsboro ghostwhite gold goldenrod greenyellow honeydew
hotpink indianred indigo ivory khaki lavender lavenderblush lawngreen lemonchiffon lightblue
lightcoral lightcyan lightgoldenrodyellow lightgray lightgreen lightpink lightsalmon
lightseagreen lightskyblue lightslategray lightsteelblue lightyellow limegreen linen magenta
mediumaquamarine mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue
mediumspringgreen mediumturquoise mediumvioletred midnightblue mintcream mistyrose moccasin
navajowhite oldlace olivedrab orangered orchid palegoldenrod palegreen paleturquoise
palevioletred papayawhip peachpuff peru pink plum powderblue rebeccapurple rosybrown
royalblue saddlebrown salmon sandybrown seagreen seashell sienna skyblue slateblue slategray
snow springgreen steelblue tan thistle tomato turquoise violet wheat whitesmoke yellowgreen"""

LINE_STYLE = "none hidden dotted dashed solid double groove ridge inset outset"
LINE_WIDTH = "thin medium thick"
AUTO = "auto"
OVERFLOW = "visible hidden clip scroll auto"
ALIGN_CONTENT = ("normal start end center flex-start flex-end space-between space-around space-evenly "
                 "stretch baseline")
ALIGN_ITEMS = "normal stretch center start end flex-start flex-end self-start self-end baseline"
BREAK = "auto avoid always all avoid-page page left right recto verso avoid-column column region"
BLEND = ("normal multiply screen overlay darken lighten color-dodge color-burn hard-light soft-light "
         "difference exclusion hue saturation color luminosity")
IMAGE = "none"
BOX = "border-box padding-box content-box"
REPEAT = "repeat repeat-x repeat-y no-repeat space round"
POSITION_KW = "left center right top bottom"
FONT_SIZE = "xx-small x-small small medium large x-large xx-large xxx-large smaller larger"
FONT_WEIGHT = "normal bold bolder lighter 100 200 300 400 500 600 700 800 900"
FONT_FAMILY = "serif sans-serif monospace cursive fantasy system-ui ui-serif ui-sans-serif ui-monospace"
CURSOR = ("auto default none context-menu help pointer progress wait cell crosshair text vertical-text "
          "alias copy move no-drop not-allowed grab grabbing all-scroll col-resize row-resize n-resize "
          "e-resize s-resize w-resize ne-resize nw-resize se-resize sw-resize ew-resize ns-resize "
          "nesw-resize nwse-resize zoom-in zoom-out")
LIST_TYPE = ("disc circle square decimal decimal-leading-zero lower-roman upper-roman lower-greek "
             "lower-alpha lower-latin upper-alpha upper-latin armenian georgian disclosure-open "
             "disclosure-closed none")
EASING = "linear ease ease-in ease-out ease-in-out step-start step-end"
SIDES = ["top", "right", "bottom", "left"]
LOGICAL = ["block", "inline", "block-start", "block-end", "inline-start", "inline-end"]

PROPERTIES = {
    "accent-color": AUTO + " " + COLORS,
    "align-content": ALIGN_CONTENT,
    "align-items": ALIGN_ITEMS,
    "align-self": "auto " + ALIGN_ITEMS,
    "all": "",
    "animation": "none infinite normal reverse alternate alternate-reverse forwards backwards both running paused " + EASING,
    "animation-composition": "replace add accumulate",
    "animation-delay": "",
    "animation-direction": "normal reverse alternate alternate-reverse",
    "animation-duration": "auto",
    "animation-fill-mode": "none forwards backwards both",
    "animation-iteration-count": "infinite",
    "animation-name": "none",
    "animation-play-state": "running paused",
    "animation-timing-function": EASING,
    "appearance": "none auto menulist-button textfield",
    "aspect-ratio": "auto",
    "backdrop-filter": "none",
    "backface-visibility": "visible hidden",
    "background": "none " + REPEAT + " scroll fixed local " + POSITION_KW + " " + COLORS,
    "background-attachment": "scroll fixed local",
    "background-blend-mode": BLEND,
    "background-clip": BOX + " text",
    "background-color": NAMED_COLORS,
    "background-image": IMAGE,
    "background-origin": BOX,
    "background-position": POSITION_KW,
    "background-position-x": "left center right",
    "background-position-y": "top center bottom",
    "background-repeat": REPEAT,
    "background-size": "auto cover contain",
    "block-size": "auto min-content max-content fit-content",
    "border": LINE_WIDTH + " " + LINE_STYLE + " " + COLORS,
    "border-collapse": "collapse separate",
    "border-color": NAMED_COLORS,
    "border-image": "none stretch repeat round space",
    "border-image-repeat": "stretch repeat round space",
    "border-image-source": "none",
    "border-radius": "",
    "border-spacing": "",
    "border-style": LINE_STYLE,
    "border-width": LINE_WIDTH,
    "bottom": AUTO,
    "box-decoration-break": "slice clone",
    "box-shadow": "none inset",
    "box-sizing": "content-box border-box",
    "break-after": BREAK,
    "break-before": BREAK,
    "break-inside": "auto avoid avoid-page avoid-column avoid-region",
    "caption-side": "top bottom",
    "caret-color": AUTO + " " + COLORS,
    "clear": "none left right both inline-start inline-end",
    "clip-path": "none margin-box border-box padding-box content-box fill-box stroke-box view-box",
    "color": NAMED_COLORS,
    "color-scheme": "normal light dark only",
    "column-count": AUTO,
    "column-fill": "auto balance",
    "column-gap": "normal",
    "column-rule": LINE_WIDTH + " " + LINE_STYLE + " " + COLORS,
    "column-rule-color": COLORS,
    "column-rule-style": LINE_STYLE,
    "column-rule-width": LINE_WIDTH,
    "column-span": "none all",
    "column-width": AUTO,
    "columns": AUTO,
    "contain": "none strict content size inline-size layout style paint",
    "container": "none",
    "container-name": "none",
    "container-type": "normal size inline-size",
    "content": "normal none open-quote close-quote no-open-quote no-close-quote",
    "content-visibility": "visible auto hidden",
    "counter-increment": "none",
    "counter-reset": "none",
    "counter-set": "none",
    "cursor": CURSOR,
    "direction": "ltr rtl",
    "display": ("block inline inline-block flex inline-flex grid inline-grid flow-root none contents "
                "table table-row table-cell table-caption table-column table-column-group "
                "table-header-group table-footer-group table-row-group inline-table list-item "
                "run-in ruby"),
    "empty-cells": "show hide",
    "filter": "none",
    "flex": "none auto",
    "flex-basis": "auto content max-content min-content fit-content",
    "flex-direction": "row row-reverse column column-reverse",
    "flex-flow": "row row-reverse column column-reverse nowrap wrap wrap-reverse",
    "flex-grow": "",
    "flex-shrink": "",
    "flex-wrap": "nowrap wrap wrap-reverse",
    "float": "none left right inline-start inline-end",
    "font": ("caption icon menu message-box small-caption status-bar italic oblique bold " + FONT_SIZE
             + " " + FONT_FAMILY),
    "font-family": FONT_FAMILY,
    "font-feature-settings": "normal",
    "font-kerning": "auto normal none",
    "font-optical-sizing": "auto none",
    "font-size": FONT_SIZE,
    "font-size-adjust": "none",
    "font-stretch": ("normal ultra-condensed extra-condensed condensed semi-condensed semi-expanded "
                     "expanded extra-expanded ultra-expanded"),
    "font-style": "normal italic oblique",
    "font-synthesis": "none weight style small-caps",
    "font-variant": "normal none small-caps all-small-caps petite-caps all-petite-caps unicase titling-caps",
    "font-variant-caps": "normal small-caps all-small-caps petite-caps all-petite-caps unicase titling-caps",
    "font-variant-east-asian": "normal ruby jis78 jis83 jis90 jis04 simplified traditional full-width proportional-width",
    "font-variant-ligatures": "normal none common-ligatures no-common-ligatures discretionary-ligatures contextual",
    "font-variant-numeric": ("normal lining-nums oldstyle-nums proportional-nums tabular-nums "
                             "diagonal-fractions stacked-fractions ordinal slashed-zero"),
    "font-variant-position": "normal sub super",
    "font-weight": FONT_WEIGHT,
    "gap": "normal",
    "grid": "none auto-flow dense",
    "grid-area": AUTO,
    "grid-auto-columns": "auto min-content max-content",
    "grid-auto-flow": "row column dense",
    "grid-auto-rows": "auto min-content max-content",
    "grid-column": AUTO,
    "grid-column-end": AUTO,
    "grid-column-start": AUTO,
    "grid-row": AUTO,
    "grid-row-end": AUTO,
    "grid-row-start": AUTO,
    "grid-template": "none",
    "grid-template-areas": "none",
    "grid-template-columns": "none subgrid masonry auto min-content max-content",
    "grid-template-rows": "none subgrid masonry auto min-content max-content",
    "hanging-punctuation": "none first last force-end allow-end",
    "height": "auto min-content max-content fit-content",
    "hyphens": "none manual auto",
    "image-rendering": "auto smooth high-quality crisp-edges pixelated",
    "inline-size": "auto min-content max-content fit-content",
    "inset": AUTO,
    "isolation": "auto isolate",
    "justify-content": ("normal start end center flex-start flex-end left right space-between "
                        "space-around space-evenly stretch"),
    "justify-items": "normal stretch start end center left right baseline legacy",
    "justify-self": "auto normal stretch start end center left right baseline",
    "left": AUTO,
    "letter-spacing": "normal",
    "line-break": "auto loose normal strict anywhere",
    "line-height": "normal",
    "list-style": "none inside outside " + LIST_TYPE,
    "list-style-image": "none",
    "list-style-position": "inside outside",
    "list-style-type": LIST_TYPE,
    "margin": AUTO,
    "mask": "none",
    "mask-image": "none",
    "max-height": "none min-content max-content fit-content",
    "max-width": "none min-content max-content fit-content",
    "min-height": "auto min-content max-content fit-content",
    "min-width": "auto min-content max-content fit-content",
    "mix-blend-mode": BLEND,
    "object-fit": "fill contain cover none scale-down",
    "object-position": POSITION_KW,
    "offset": "none auto",
    "opacity": "",
    "order": "",
    "orphans": "",
    "outline": "auto " + LINE_WIDTH + " " + LINE_STYLE + " " + COLORS,
    "outline-color": "auto " + COLORS,
    "outline-offset": "",
    "outline-style": "auto " + LINE_STYLE,
    "outline-width": LINE_WIDTH,
    "overflow": OVERFLOW,
    "overflow-anchor": "auto none",
    "overflow-wrap": "normal break-word anywhere",
    "overflow-x": OVERFLOW,
    "overflow-y": OVERFLOW,
    "overscroll-behavior": "auto contain none",
    "padding": "",
    "page-break-after": "auto always avoid left right",
    "page-break-before": "auto always avoid left right",
    "page-break-inside": "auto avoid",
    "perspective": "none",
    "perspective-origin": POSITION_KW,
    "place-content": ALIGN_CONTENT,
    "place-items": ALIGN_ITEMS,
    "place-self": "auto " + ALIGN_ITEMS,
    "pointer-events": "auto none visiblePainted visibleFill visibleStroke visible painted fill stroke all",
    "position": "static relative absolute fixed sticky",
    "print-color-adjust": "economy exact",
    "quotes": "none auto",
    "resize": "none both horizontal vertical block inline",
    "right": AUTO,
    "rotate": "none",
    "row-gap": "normal",
    "scale": "none",
    "scroll-behavior": "auto smooth",
    "scroll-margin": "",
    "scroll-padding": AUTO,
    "scroll-snap-align": "none start end center",
    "scroll-snap-stop": "normal always",
    "scroll-snap-type": "none x y block inline both mandatory proximity",
    "scrollbar-color": "auto " + COLORS,
    "scrollbar-gutter": "auto stable both-edges",
    "scrollbar-width": "auto thin none",
    "shape-outside": "none margin-box border-box padding-box content-box",
    "tab-size": "",
    "table-layout": "auto fixed",
    "text-align": "start end left right center justify justify-all match-parent",
    "text-align-last": "auto start end left right center justify",
    "text-combine-upright": "none all",
    "text-decoration": "none underline overline line-through blink solid double dotted dashed wavy " + COLORS,
    "text-decoration-color": COLORS,
    "text-decoration-line": "none underline overline line-through blink",
    "text-decoration-skip-ink": "auto none all",
    "text-decoration-style": "solid double dotted dashed wavy",
    "text-decoration-thickness": "auto from-font",
    "text-emphasis": "none filled open dot circle double-circle triangle sesame",
    "text-indent": "hanging each-line",
    "text-justify": "auto inter-character inter-word none",
    "text-orientation": "mixed upright sideways",
    "text-overflow": "clip ellipsis",
    "text-rendering": "auto optimizeSpeed optimizeLegibility geometricPrecision",
    "text-shadow": "none",
    "text-transform": "none capitalize uppercase lowercase full-width full-size-kana",
    "text-underline-offset": "auto",
    "text-underline-position": "auto from-font under left right",
    "text-wrap": "wrap nowrap balance pretty stable",
    "top": AUTO,
    "touch-action": "auto none pan-x pan-y pan-left pan-right pan-up pan-down pinch-zoom manipulation",
    "transform": "none",
    "transform-box": "content-box border-box fill-box stroke-box view-box",
    "transform-origin": POSITION_KW,
    "transform-style": "flat preserve-3d",
    "transition": "none all " + EASING,
    "transition-behavior": "normal allow-discrete",
    "transition-delay": "",
    "transition-duration": "",
    "transition-property": "none all",
    "transition-timing-function": EASING,
    "translate": "none",
    "unicode-bidi": "normal embed isolate bidi-override isolate-override plaintext",
    "user-select": "auto text none contain all",
    "vertical-align": "baseline sub super text-top text-bottom middle top bottom",
    "visibility": "visible hidden collapse",
    "white-space": "normal nowrap pre pre-wrap pre-line break-spaces",
    "white-space-collapse": "collapse preserve preserve-breaks preserve-spaces break-spaces",
    "widows": "",
    "width": "auto min-content max-content fit-content",
    "will-change": "auto scroll-position contents",
    "word-break": "normal break-all keep-all break-word",
    "word-spacing": "normal",
    "writing-mode": "horizontal-tb vertical-rl vertical-lr sideways-rl sideways-lr",
    "z-index": AUTO,
    "zoom": "normal",
}

# The sides and logical directions of the box properties.
for side in SIDES:
    PROPERTIES["border-" + side] = LINE_WIDTH + " " + LINE_STYLE + " " + COLORS
    PROPERTIES["border-" + side + "-color"] = COLORS
    PROPERTIES["border-" + side + "-style"] = LINE_STYLE
    PROPERTIES["border-" + side + "-width"] = LINE_WIDTH
    PROPERTIES["margin-" + side] = AUTO
    PROPERTIES["padding-" + side] = ""
    PROPERTIES["scroll-margin-" + side] = ""
    PROPERTIES["scroll-padding-" + side] = AUTO
for corner in ["top-left", "top-right", "bottom-right", "bottom-left",
               "start-start", "start-end", "end-start", "end-end"]:
    PROPERTIES["border-" + corner + "-radius"] = ""
for way in LOGICAL:
    PROPERTIES["border-" + way] = LINE_WIDTH + " " + LINE_STYLE + " " + COLORS
    PROPERTIES["border-" + way + "-color"] = COLORS
    PROPERTIES["border-" + way + "-style"] = LINE_STYLE
    PROPERTIES["border-" + way + "-width"] = LINE_WIDTH
    PROPERTIES["margin-" + way] = AUTO
    PROPERTIES["padding-" + way] = ""
    PROPERTIES["inset-" + way] = AUTO
for way in ["block", "inline"]:
    PROPERTIES["max-" + way + "-size"] = "none min-content max-content fit-content"
    PROPERTIES["min-" + way + "-size"] = "auto min-content max-content fit-content"
    PROPERTIES["overflow-" + way] = OVERFLOW
    PROPERTIES["overscroll-behavior-" + way] = "auto contain none"

# Keywords every property takes.
WIDE = "inherit initial unset revert"
