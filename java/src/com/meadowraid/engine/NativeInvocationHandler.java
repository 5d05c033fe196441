package com.meadowraid.engine;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Lets native code implement Java interfaces. Every call on a proxy made here, toString, hashCode and
 * equals included, goes to the native proxy with the same id; when Java drops the proxy object, the
 * native side is told so it can let go of its half.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    private static final Cleaner CLEANER = Cleaner.create();
    private static final Object[] NO_ARGS = new Object[0];

    private final long id;

    private NativeInvocationHandler(long id) {
        this.id = id;
    }

    /** A new proxy object for the named interface, answered by native proxy {@code id}. */
    public static Object create(long id, String interfaceName) throws ClassNotFoundException {
        ClassLoader loader = NativeInvocationHandler.class.getClassLoader();
        Class<?> type = Class.forName(interfaceName, false, loader);
        if (!type.isInterface()) {
            throw new IllegalArgumentException(interfaceName + " is not an interface");
        }
        Object proxy = Proxy.newProxyInstance(loader, new Class<?>[] {type}, new NativeInvocationHandler(id));
        CLEANER.register(proxy, () -> release(id));
        return proxy;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        Object result = invokeNative(id, proxy, method.getName(), args == null ? NO_ARGS : args);
        Class<?> type = method.getReturnType();
        // Native code answers "nothing" for a method it has no handler for; a primitive needs a value.
        if (result == null && type.isPrimitive() && type != void.class) {
            return defaultOf(type);
        }
        return result;
    }

    private static Object defaultOf(Class<?> type) {
        if (type == boolean.class) {
            return Boolean.FALSE;
        }
        if (type == char.class) {
            return Character.valueOf('\0');
        }
        if (type == long.class) {
            return Long.valueOf(0L);
        }
        if (type == float.class) {
            return Float.valueOf(0f);
        }
        if (type == double.class) {
            return Double.valueOf(0d);
        }
        if (type == byte.class) {
            return Byte.valueOf((byte) 0);
        }
        if (type == short.class) {
            return Short.valueOf((short) 0);
        }
        return Integer.valueOf(0);
    }

    private static native Object invokeNative(long id, Object proxy, String method, Object[] args);

    private static native void release(long id);
}
