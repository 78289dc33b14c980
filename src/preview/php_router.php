<?php
// Vellomy's router for PHP's built-in server. A page open in the editor runs
// from its working copy, so unsaved typing shows; every other file is served
// from disk as it is. Nothing outside the root is served, and a working copy
// ("~$name~") never under its own name.

function vellomy_refuse(int $code, string $text): void
{
    http_response_code($code);
    header('Content-Type: text/html; charset=utf-8');
    echo '<!DOCTYPE html><html lang="cs"><head><meta charset="utf-8"><title>', $code,
        '</title></head><body><h1>', $code, '</h1><p>', htmlspecialchars($text), '</p></body></html>';
    exit;
}

// The working copy to run for this request, kept between the two calls.
function vellomy_page(?string $set = null): string
{
    static $page = '';
    if ($set !== null) {
        $page = $set;
    }
    return $page;
}

// false: the server serves the request itself (a file from disk, PHP run).
function vellomy_route(): bool
{
    $root = realpath($_SERVER['DOCUMENT_ROOT']);
    $uri = $_SERVER['REQUEST_URI'] ?? '/';
    $query = strpos($uri, '?');
    $path = rawurldecode($query === false ? $uri : substr($uri, 0, $query));
    if ($root === false || $path === '' || $path[0] !== '/' || strpos($path, "\0") !== false) {
        vellomy_refuse(400, 'Neplatná adresa.');
    }
    $segments = [];
    foreach (explode('/', str_replace('\\', '/', $path)) as $segment) {
        if ($segment === '..') {
            vellomy_refuse(403, 'Soubory mimo kořenovou složku náhledu se neposílají.');
        }
        if (strlen($segment) > 2 && substr($segment, 0, 2) === '~$' && substr($segment, -1) === '~') {
            vellomy_refuse(404, 'Pracovní kopie dokumentů se neposílají.');
        }
        if ($segment !== '' && $segment !== '.') {
            $segments[] = $segment;
        }
    }
    $name = '/' . implode('/', $segments);
    $inside = rtrim($root, '/') . '/';
    $real = realpath($inside . implode('/', $segments));
    // A link inside the root may still point out of it.
    if ($real !== false && $real !== $root && strpos($real, $inside) !== 0) {
        vellomy_refuse(403, 'Soubory mimo kořenovou složku náhledu se neposílají.');
    }
    if ($real !== false && is_dir($real)) {
        foreach (['index.php', 'index.html', 'index.htm'] as $index) {
            if (is_file($real . '/' . $index)) {
                $name = rtrim($name, '/') . '/' . $index;
                break;
            }
        }
    }

    $list = getenv('VELLOMY_PHP_PAGES');
    $pages = ($list !== false && is_file($list)) ? json_decode((string) file_get_contents($list), true) : [];
    $copy = is_array($pages) ? ($pages[$name] ?? null) : null;
    if (!is_string($copy) || !is_file($copy)) {
        return false;
    }

    $document = $inside . ltrim($name, '/');
    $_SERVER['SCRIPT_FILENAME'] = $document;
    $_SERVER['SCRIPT_NAME'] = $name;
    $_SERVER['PHP_SELF'] = $name . ($_SERVER['PATH_INFO'] ?? '');
    chdir(dirname($document));
    // A page not written in UTF-8 is Windows-1250, as the editor reads it.
    if (preg_match('//u', (string) file_get_contents($copy)) !== 1) {
        ini_set('default_charset', 'windows-1250');
    }
    // PHP's messages name the document, not its working copy.
    ob_start(static function (string $out) use ($copy, $document): string {
        return str_replace([$copy, basename($copy)], [$document, basename($document)], $out);
    });
    vellomy_page($copy);
    return true;
}

if (!vellomy_route()) {
    return false;
}
include vellomy_page();
