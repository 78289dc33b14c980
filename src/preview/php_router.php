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

// Where a request goes, found as the built-in server finds it: the first
// part of the path that exists (a folder by its index page; what follows
// is the script's PATH_INFO). Returns the code 200 with the regular file
// under root that answers, its request name, and the working copy to run
// instead when the page is open (null when none); or the refusal's code
// and text. Whatever exists but is no regular file (a pipe, a device) is
// refused: the single-threaded server would hang reading it.
function vellomy_map(string $root, string $uri, array $pages): array
{
    $outside = ['code' => 403, 'text' => 'Soubory mimo kořenovou složku náhledu se neposílají.'];
    $query = strpos($uri, '?');
    $path = rawurldecode($query === false ? $uri : substr($uri, 0, $query));
    if ($path === '' || $path[0] !== '/' || strpos($path, "\0") !== false) {
        return ['code' => 400, 'text' => 'Neplatná adresa.'];
    }
    // Checked with either separator, so no spelling of ".." gets through.
    foreach (explode('/', str_replace('\\', '/', $path)) as $segment) {
        if ($segment === '..') {
            return $outside;
        }
        if (strlen($segment) > 2 && substr($segment, 0, 2) === '~$' && substr($segment, -1) === '~') {
            return ['code' => 404, 'text' => 'Pracovní kopie dokumentů se neposílají.'];
        }
    }
    $segments = array_values(array_filter(explode('/', $path), static function (string $s): bool {
        return $s !== '' && $s !== '.';
    }));
    $inside = rtrim($root, '/') . '/';
    for ($n = count($segments); $n > 0; --$n) {
        if (@stat($inside . implode('/', array_slice($segments, 0, $n))) !== false) {
            break;
        }
    }
    $name = '/' . implode('/', array_slice($segments, 0, $n));
    $found = $inside . implode('/', array_slice($segments, 0, $n));
    // A link inside the root may still point out of it.
    $real = realpath($found);
    if ($real === false || ($real !== rtrim($root, '/') && strpos($real, $inside) !== 0)) {
        return $outside;
    }
    if (is_dir($real)) {
        $index = null;
        foreach (['index.php', 'index.html', 'index.htm'] as $candidate) {
            if (is_file(rtrim($found, '/') . '/' . $candidate)) {
                $index = $candidate;
                break;
            }
        }
        if ($index === null) {
            return ['code' => 404, 'text' => 'Složka nemá úvodní stránku.'];
        }
        $name = rtrim($name, '/') . '/' . $index;
        $found = rtrim($found, '/') . '/' . $index;
    }
    $real = realpath($found);
    if ($real === false || strpos($real, $inside) !== 0) {
        return $outside;
    }
    if (!is_file($real)) {
        return ['code' => 404, 'text' => 'Takový soubor v kořenové složce náhledu není.'];
    }
    $copy = $pages[$name] ?? null;
    return ['code' => 200, 'file' => $real, 'name' => $name,
            'copy' => (is_string($copy) && is_file($copy)) ? $copy : null];
}

// false: the server serves the request itself (a file from disk, PHP run).
function vellomy_route(): bool
{
    $root = realpath($_SERVER['DOCUMENT_ROOT']);
    if ($root === false) {
        vellomy_refuse(400, 'Neplatná adresa.');
    }
    $list = getenv('VELLOMY_PHP_PAGES');
    $pages = ($list !== false && is_file($list)) ? json_decode((string) file_get_contents($list), true) : [];
    $to = vellomy_map($root, $_SERVER['REQUEST_URI'] ?? '/', is_array($pages) ? $pages : []);
    if ($to['code'] !== 200) {
        vellomy_refuse($to['code'], $to['text']);
    }
    $copy = $to['copy'];
    if ($copy === null) {
        return false;
    }
    $name = $to['name'];
    $document = rtrim($root, '/') . '/' . ltrim($name, '/');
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

// Included by the tests for its mapping alone.
if (PHP_SAPI === 'cli-server') {
    if (!vellomy_route()) {
        return false;
    }
    include vellomy_page();
}
